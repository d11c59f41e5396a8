// The hand's two tween legs, chained by their completion callbacks.
#include "screens/UIHandController.hpp"

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/Tween.hpp"

namespace {
constexpr eng::Vec3 kSwing{500.0f, 0.0f, 0.0f};
constexpr float kLegSeconds = 0.5f;

// The hand on the tweened transform's object, if it is still there. A tween's callback runs
// only while its target lives, so the transform pointer it carries is valid then.
UIHandController* handOn(const eng::Ref<eng::GameObject>& hand) {
    return hand ? hand->getComponent<UIHandController>() : nullptr;
}
} // namespace

void UIHandController::fields(eng::FieldVisitor& f) {
    f("ease", ease);
    f("run", run);
}

void UIHandController::frame() {
    if (!run) return;
    run = false;
    eng::Transform* t = &transform();
    const eng::Vec3 p = t->position();
    eng::tweenPosition(*t, p + kSwing, kLegSeconds)
        .setEase(ease)
        .setSnapping(false)
        .onComplete([o = gameObject().ref()] {
            if (UIHandController* hand = handOn(o)) hand->startLeftLeg();
        });
}

void UIHandController::startLeftLeg() {
    eng::Transform* t = &transform();
    const eng::Vec3 q = t->position();
    eng::tweenPosition(*t, q - kSwing, kLegSeconds).setEase(ease).onComplete([o = gameObject().ref()] {
        if (UIHandController* hand = handOn(o)) hand->run = true;
    });
}
