// A scene object: name, tag, active flag, a Transform and its components, children in
// child-index order. Objects own their children and components; everything else refers to
// them through Ref handles. Destroy is deferred to the end of the frame.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Transform.hpp"

namespace eng {

class Scene;
class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
    struct Key {
        explicit Key() = default;
    };

public:
    // Only make() can call it (Key is private); public so that the object and its count share
    // one allocation.
    GameObject(Key, World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A detached object with a Transform; attach it with World::instantiate or a scene load.
    static std::shared_ptr<GameObject> make(World& world, std::string name);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and its subtree; newly active components get created()
    // at once and start() before their next step.
    void setActive(bool on);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // Reparents under newParent (null: a root of this object's scene). keepWorld keeps the
    // world position and rotation. Ignored for destroyed objects and moves into own subtree.
    void setParent(GameObject* newParent, bool keepWorld = true);
    GameObject* root();

    Scene* scene() const { return scene_; }
    World& world() const { return *world_; }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = as<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component; on an object already in the world it is created at once if active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    void attachComponent(std::shared_ptr<Component> c);

    // Marks the object and its subtree destroyed: inactive at once (its routines stop, its
    // timed calls are dropped), freed at frame end; Refs to them then read empty.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }
    // Path of names from the scene root, "Player/Outfit/3".
    std::string path() const;

private:
    // A final class is exactly its own type: comparing types is enough, and far cheaper than a
    // cast that searches the class tree (lookups run every frame).
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    friend class World;
    friend class Scene;
    friend class Component;
    friend class SceneBuilder;

    void refreshActive(bool parentActive);
    // Re-reads activeInHierarchy after a change here; creates what became active and stops
    // routines of what went inactive.
    void updateActive();
    void markDestroyed();
    void setSceneRecursive(Scene* s);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // false until attached to a loaded scene
    bool destroyed_ = false;
    std::uint64_t id_ = 0;
    World* world_;
    Scene* scene_ = nullptr;       // the scene owns its roots and so this object
    GameObject* parent_ = nullptr; // the parent owns this object
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
};

// Inline: the frame loop asks it of every behaviour at every step.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy_;
}

template <class T>
std::string_view refClassName() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "GameObject";
    else if constexpr (std::is_same_v<T, Component>)
        return "Component";
    else
        return T::kClassName;
}

template <class T>
RefSlot FieldVisitor::makeRefSlot(Ref<T>& r) {
    RefSlot s;
    s.targetClass = refClassName<T>();
    s.ref = &r;
    s.object = [](const void* p) -> GameObject* {
        T* t = static_cast<const Ref<T>*>(p)->get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return t;
        else
            return &t->gameObject();
    };
    s.component = [](const void* p) -> Component* {
        if constexpr (std::is_same_v<T, GameObject>)
            return nullptr;
        else
            return static_cast<const Ref<T>*>(p)->get();
    };
    s.assignObject = [](void* p, GameObject* target, int nth) -> bool {
        auto& out = *static_cast<Ref<T>*>(p);
        if (!target) {
            out.reset();
            return true;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = target->ref();
            return nth == 0;
        } else {
            int seen = 0;
            for (auto& c : target->components())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (seen++ == nth) {
                        out = t->template ref<T>();
                        return true;
                    }
                }
            return false;
        }
    };
    s.assignComponent = [](void* p, Component* target) -> bool {
        auto& out = *static_cast<Ref<T>*>(p);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!target) {
                out.reset();
                return true;
            }
            out = target->gameObject().ref();
            return true;
        } else {
            auto* t = dynamic_cast<T*>(target);
            if (!t) return false;
            out = t->template ref<T>();
            return true;
        }
    };
    s.clear = [](void* p) { static_cast<Ref<T>*>(p)->reset(); };
    return s;
}

} // namespace eng
