// Heart pickups: counter, the heart's own change, and the icon's flight to the counter.
#include "track/ObstacleController.hpp"

#include <limits>
#include <string>

#include "platform/BoxCollider.hpp"
#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Tween.hpp"
#include "platform/World.hpp"

namespace {
// Both tweens start together in flyIcon, so the shrink is over 0.1 seconds before the flight ends
// and its completion removes the image.
constexpr float kShrinkTime = 1.4f;
constexpr float kFlightTime = 1.5f;
constexpr float kShrinkDivisor = 3.0f;
} // namespace

void ObstacleController::fields(eng::FieldVisitor& f) {
    f("targetPos", targetPos);
    f("canvas", canvas);
    f("cam", cam);
    f("imageCreate", imageCreate);
    f("_ease", _ease);
    f("heartCount", heartCount);
    f("_counterLabel", _counterLabel);
}

// A pickup tolerates each of these being absent and just leaves out that part of the effect, so a
// gap would otherwise go unnoticed in play. Hearts are checked across the whole scene and named by
// path.
void ObstacleController::checkScene(eng::SceneCheck& check) const {
    if (!targetPos) check.fail("needs targetPos");
    if (!canvas) check.fail("needs canvas");
    if (!cam) check.fail("needs cam");
    if (!imageCreate) check.fail("needs imageCreate");
    if (!_counterLabel) check.fail("needs _counterLabel");
    for (const eng::GameObject* obj : check.sceneObjects()) {
        if (!obj->compareTag("heart")) continue;
        if (obj->childCount() < 1) check.fail("heart " + obj->path() + " needs child 0, hidden on pickup");
        if (!obj->getComponent<eng::BoxCollider>()) check.fail("heart " + obj->path() + " needs a BoxCollider");
    }
}

// The count and its label change at the touch, not when the icon lands. The heart object itself is
// not destroyed, so flyIcon can still read its position at the end.
void ObstacleController::triggerEnter(eng::Collider& other) {
    eng::GameObject& heart = other.gameObject();
    if (!heart.compareTag("heart")) return;

    // Saturates: a counter loaded at the int maximum stays there.
    if (heartCount < std::numeric_limits<int>::max()) ++heartCount;
    if (auto* label = _counterLabel.get()) label->setText(std::to_string(heartCount));
    debugLog("heart contac to");
    // Off the track for good: no second pickup, nothing drawn.
    if (auto* box = heart.getComponent<eng::BoxCollider>()) box->setEnabled(false);
    if (auto* visible = heart.child(0)) visible->setActive(false);
    flyIcon(heart);
}

// Needs all four references; with one missing no icon is made, but the pickup has already been
// counted. The counter's position is read once at launch as the end of the flight.
void ObstacleController::flyIcon(const eng::GameObject& heart) {
    eng::Camera* view = cam.get();
    eng::Canvas* parent = canvas.get();
    eng::Image* icon = imageCreate.get();
    eng::RectTransform* target = targetPos.get();
    if (!view || !parent || !icon || !target) return;

    const eng::Vec3 screen = view->worldToScreenPoint(heart.transform().position());
    const eng::Vec2 size = world().input().screenSize();
    // Divides screen pixels into canvas units. With a 1080 by 1920 screen and a factor of 2, a
    // heart at pixel (810, 1440) puts the icon at (135, 240) from the centre.
    const float scale = parent->scaleFactor;

    // Each pickup gets its own copy, so several icons can be in flight at once and the template
    // stays unchanged. The copy is placed over the heart before its tweens are created, so the
    // flight sets out from there.
    eng::GameObject& copy = world().instantiate(icon->gameObject(), &parent->gameObject());
    // The heart's offset from the screen centre, in canvas units.
    if (auto* rect = copy.getComponent<eng::RectTransform>())
        rect->setAnchoredPosition(eng::Vec2((screen.x - 0.5f * size.x) / scale, (screen.y - 0.5f * size.y) / scale));

    eng::Transform& t = copy.transform();
    // The end size is relative to the copy's own scale: an icon at 1.5 shrinks to 0.5.
    eng::tweenLocalScale(t, t.localScale() / kShrinkDivisor, kShrinkTime);
    // Each flight's completion holds its own icon alone.
    eng::tweenPosition(t, target->transform().position(), kFlightTime)
        .setSnapping(false)
        .setEase(_ease)
        .onComplete([landed = copy.ref()] {
            if (auto* obj = landed.get())
                if (auto* image = obj->getComponent<eng::Image>()) image->destroy();
        });
}
