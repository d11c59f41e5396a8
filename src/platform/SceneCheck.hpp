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
    // The message names the file, the component's object and its class.
    SceneCheck(const std::vector<GameObject*>& objects, const std::string& file, const Component& component)
        : objects_(objects), file_(file), component_(component) {}
    // Rejects the scene; never returns.
    [[noreturn]] void fail(const std::string& what) const;
    // Every object of the scene being loaded, depth-first in file order (active or not).
    const std::vector<GameObject*>& sceneObjects() const { return objects_; }

private:
    const std::vector<GameObject*>& objects_;
    const std::string& file_;
    const Component& component_;
};

} // namespace eng
