// A clickable overlay rect. Its click bindings are scene data: each names a target object, a
// component class on it and an operation that class publishes; a click runs them in order.
// The Overlay decides what a click is (press and release on the same interactable button).
#pragma once
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace eng {

class GameObject;

// One click binding: run `operation` on the first `component` of `target`.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    void fields(FieldVisitor& f);
};

class Button final : public Component {
    ENG_COMPONENT(Button)
public:
    static constexpr std::string_view kLoadChecks =
        "a `RectTransform` on its object; each `onClick` entry has a target object that carries the named component, "
        "which publishes the named operation.";
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    void created() override;
    // Needs a RectTransform on its object, and every binding must name a target in the scene
    // whose component of that class publishes that operation.
    void checkScene(SceneCheck& check) const override;

    void setInteractable(bool on) { interactable = on; }
    // Runs every binding's operation in list order, even on disabled targets. A binding whose
    // target or component has gone since load is skipped with an engine error.
    void click();

    bool interactable = true; // false: presses on the button do nothing (it still blocks them)
    std::vector<ButtonBinding> onClick;
};

} // namespace eng
