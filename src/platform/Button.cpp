// Button bindings: checked against the scene at load, run on a click.
#include "platform/Button.hpp"

#include "platform/GameObject.hpp"
#include "platform/Overlay.hpp"
#include "platform/RectTransform.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/World.hpp"

namespace eng {

namespace {

// The first live component of that class on obj, or null.
Component* componentNamed(const GameObject& obj, std::string_view className) {
    // Destroyed components are passed over, so a live one of the same class further on is still
    // found. With several live ones, the first in the object's order wins.
    for (auto& c : obj.components())
        if (!c->isDestroyed() && c->className() == className) return c.get();
    return nullptr;
}

} // namespace

void ButtonBinding::fields(FieldVisitor& f) {
    f("target", target);
    f("component", component);
    f("operation", operation);
}

void Button::fields(FieldVisitor& f) {
    f("interactable", interactable);
    f("onClick", onClick);
}

void Button::created() {
    // A world without an Overlay service is allowed; the button is then simply not registered for
    // clicks.
    if (auto* overlay = world().service<Overlay>()) overlay->add(*this);
}

void Button::checkScene(SceneCheck& check) const {
    if (!gameObject().getComponent<RectTransform>()) check.fail("needs a RectTransform on its object to be clicked");
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        const ButtonBinding& b = onClick[i];
        std::string where = "onClick[" + std::to_string(i) + "]: ";
        GameObject* target = b.target.get();
        // fail() has to leave the function here, since target is dereferenced on the next line;
        // the component check below depends on it likewise.
        if (!target) check.fail(where + "has no target object");
        Component* c = componentNamed(*target, b.component);
        if (!c) check.fail(where + "object \"" + target->path() + "\" has no " + b.component);
        if (!findOperation(c->operations(), b.operation))
            check.fail(where + b.component + " publishes no operation \"" + b.operation + "\"");
    }
}

// Does not look at interactable: that decision belongs to the caller, so calling this directly
// runs the bindings of a non-interactable button too.
void Button::click() {
    // By index: a handler may change the list; the button itself lives to the frame's end.
    for (std::size_t i = 0; i < onClick.size(); ++i) {
        const ButtonBinding& b = onClick[i];
        GameObject* target = b.target.get();
        Component* c = target ? componentNamed(*target, b.component) : nullptr;
        // Looked up again on each click instead of being kept from load, because objects and
        // components can go in between. A null at any step falls through to the one error below.
        const Operation* op = c ? findOperation(c->operations(), b.operation) : nullptr;
        if (!op) {
            world().reportError(displayText() + ": onClick[" + std::to_string(i) + "] " + b.component + "." +
                                b.operation + " is gone; skipped");
            continue;
        }
        // Nothing reads b after this call, as the operation may change onClick and leave the
        // reference dangling.
        op->run(*c);
    }
}

} // namespace eng
