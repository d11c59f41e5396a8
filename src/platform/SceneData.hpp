// Scene files <-> objects. Loading is all-or-nothing: any unknown class or field, wrong type,
// unresolved reference or malformed text throws SceneDataError with one message naming the
// file, the object path and the field; nothing of the scene is kept.
#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.hpp"
#include "platform/JsonTree.hpp"

namespace eng {

class World;

// Every number a scene gives a float lies within this magnitude (the shipped levels stay under
// 3000); larger ones are refused at load, so that no product of them overflows.
constexpr float kMaxSceneNumber = 1.0e6f;
// Objects nest at most this deep (the JSON text nests twice as deep: object, children list).
constexpr int kMaxSceneNesting = 60;

struct SceneDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves a reference token that is not an id in the file being built (clones use this).
// Returns true when it handled the token (assigned or cleared the slot).
using ExternalRefResolver = std::function<bool(std::string_view token, const RefSlot& slot)>;

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string fileLabel) : world_(world), file_(std::move(fileLabel)) {}
    void setExternalResolver(ExternalRefResolver r) { external_ = std::move(r); }
    // Scene loads check every component's scene contract; copies of templates do not.
    void setCheckContracts(bool on) { checkContracts_ = on; }
    // Files keep their numbers within kMaxSceneNumber; copies of live objects carry what play
    // made of them (any finite float).
    void setLimitNumbers(bool on) { numberLimit_ = on ? kMaxSceneNumber : std::numeric_limits<float>::max(); }

    // Builds detached objects from a JSON array of object entries; references resolve among
    // all objects of the array. Throws SceneDataError. The tree must outlive the call.
    std::vector<std::shared_ptr<GameObject>> build(JsonValue objects);
    // Every built object, depth-first in file order, and every component in the same order.
    const std::vector<GameObject*>& builtObjects() const { return objects_; }
    const std::vector<Component*>& builtComponents() const { return components_; }

private:
    // A reference read, resolved once every object is built. The token points into the data
    // being built, which outlives the build.
    struct PendingRef {
        RefSlot slot;
        std::string_view token;
        const GameObject* owner; // the component's object and class, and the field path from
        std::string_view cls;    // there (".target", ".onClick[0].target"), for messages
        std::string field;
        std::string where() const;
    };
    friend class JsonLoadVisitor;
    std::shared_ptr<GameObject> buildObject(JsonValue j, GameObject* parent, int depth);
    void resolve(const PendingRef& r);
    void indexPaths();
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;

    World& world_;
    std::string file_;
    ExternalRefResolver external_;
    bool checkContracts_ = true;
    float numberLimit_ = kMaxSceneNumber;
    std::map<std::string, GameObject*, std::less<>> ids_;
    bool pathsIndexed_ = false;
    std::map<std::string, GameObject*, std::less<>> paths_;
    std::set<std::string, std::less<>> ambiguousPaths_; // paths shared by several objects
    std::vector<PendingRef> refs_;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
};

// Encodes a reference target for saving; the default writes the target's object path.
using RefEncoder = std::function<nlohmann::json(GameObject* object, Component* component)>;

// A float as JSON in its shortest form (0.2, not 0.20000000298023224) whenever that reads back
// as the same float, so dumps stay readable and copies stay exact.
nlohmann::json floatJson(float value);

// Writes objects in the scene format (used by the state dump and by cloning).
nlohmann::json saveObject(const GameObject& obj, const RefEncoder& encode);
nlohmann::json saveComponent(Component& c, const RefEncoder& encode);

} // namespace eng
