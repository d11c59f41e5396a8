// A loaded scene: its root objects in order, its name and build index. The World owns scenes;
// everything else refers to them through SceneRef handles that empty when the scene unloads.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace eng {

class Scene : public std::enable_shared_from_this<Scene> {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; } // -1 for the survivors' scene
    bool isLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    void addRoot(std::shared_ptr<GameObject> obj);
    std::shared_ptr<GameObject> removeRoot(GameObject* obj);

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

using SceneRef = std::weak_ptr<Scene>;

} // namespace eng
