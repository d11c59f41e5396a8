// Scene root bookkeeping.
#include "platform/Scene.hpp"

#include <algorithm>

namespace eng {

Scene::~Scene() { roots_.clear(); }

void Scene::addRoot(std::shared_ptr<GameObject> obj) {
    obj->parent_ = nullptr;
    obj->setSceneRecursive(this);
    // obj is moved from here, so its parent and scene are set first.
    roots_.push_back(std::move(obj));
}

std::shared_ptr<GameObject> Scene::removeRoot(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == obj; });
    if (it == roots_.end()) return nullptr;
    // This copy keeps the object alive when erase drops what may be its last owner.
    auto out = *it;
    roots_.erase(it);
    return out;
}

} // namespace eng
