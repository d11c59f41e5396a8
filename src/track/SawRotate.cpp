// The moving saw's legs and blade spin.
#include "track/SawRotate.hpp"

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Tween.hpp"

namespace {
constexpr float kBladeDegreesPerStep = 2.0f;
}

void SawRotate::fields(eng::FieldVisitor& f) {
    f("run", run);
    f("pointOne", pointOne);
    f("pointTwo", pointTwo);
    f("sawMoveSpeed", sawMoveSpeed);
    f("moveEase", moveEase);
}

void SawRotate::checkScene(eng::SceneCheck& check) const {
    if (gameObject().childCount() < 1) check.fail("needs child 0, the blade");
    // A saw whose run flag starts false never moves, so only a running one needs its path.
    if (run && (!pointOne || !pointTwo)) check.fail("needs pointOne and pointTwo");
}

void SawRotate::fixedStep() {
    if (run) {
        run = false;
        if (auto* to = pointTwo.get()) startLeg(*to, true);
    }
    if (auto* blade = transform().child(0)) blade->rotate(eng::Vec3(kBladeDegreesPerStep, 0.0f, 0.0f), true);
}

void SawRotate::startLeg(const eng::Transform& to, bool outward) {
    // The end is read now; a point that moves during the leg is not followed.
    auto self = ref<SawRotate>();
    eng::tweenPosition(transform(), to.position(), sawMoveSpeed)
        .setEase(moveEase)
        .setSnapping(false)
        .onComplete([self, outward] {
            SawRotate* saw = self.get();
            if (!saw) return;
            if (!outward) {
                saw->run = true;
                return;
            }
            if (auto* home = saw->pointOne.get()) saw->startLeg(*home, false);
        });
}
