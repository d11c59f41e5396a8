// A component's scene contract, checked when its scene loads (before anything runs):
//   void checkScene(SceneCheck& check) const override {
//       if (gameObject().childCount() < 4) check.fail("needs four children");
//   }
// A failed check rejects the whole scene with one message naming file, object and class.
#pragma once
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Component;

class SceneCheck {
public:
    SceneCheck(const std::vector<GameObject*>& objects, std::string where)
        : objects_(objects), where_(std::move(where)) {}
    // Rejects the scene; never returns.
    [[noreturn]] void fail(const std::string& what) const;
    // Every object of the scene being loaded, depth-first in file order (active or not).
    const std::vector<GameObject*>& sceneObjects() const { return objects_; }

private:
    const std::vector<GameObject*>& objects_;
    std::string where_;
};

} // namespace eng
