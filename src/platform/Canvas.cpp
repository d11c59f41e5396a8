// Canvas placement: screen centre, scale factor, and the first layout of its rects.
#include "platform/Canvas.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Overlay.hpp"
#include "platform/RectTransform.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/World.hpp"

namespace eng {

void Canvas::fields(FieldVisitor& f) {
    f("scaleFactor", scaleFactor);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortOrder", sortOrder);
}

void Canvas::checkScene(SceneCheck& check) const {
    // Written as a negation so that NaN fails too; `scaleFactor <= 0` would let it through.
    if (!(scaleFactor > 0.0f)) check.fail("scaleFactor must be positive");
    if (referenceResolution.x < 0.0f || referenceResolution.y < 0.0f)
        check.fail("referenceResolution must not be negative");
    // The screen is divided by it: below a pixel the overlay's scale runs off to infinity.
    const auto subPixel = [](float v) { return v > 0.0f && v < 1.0f; };
    if (subPixel(referenceResolution.x) || subPixel(referenceResolution.y))
        check.fail("referenceResolution must be 0 (no scaling) or at least 1 pixel");
}

void Canvas::created() {
    if (auto* overlay = world().service<Overlay>()) overlay->add(*this);
    // The canvas is placed before the rects attach, so they find its scale and position already
    // set.
    layOut();
    std::vector<GameObject*> stack{&gameObject()};
    // An explicit stack walks the whole subtree without asking whether an object is active.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (auto* rect = o->getComponent<RectTransform>()) rect->attach();
        for (auto& c : o->children()) stack.push_back(c.get());
    }
}

Vec2 Canvas::size() const {
    // A scale of zero or below counts as 1 here, which keeps the division finite.
    float f = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return world().input().screenSize() / f;
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so this object's own canvas doesn't count.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::layOut() {
    laidOutAsRoot_ = isRootCanvas();
    if (!laidOutAsRoot_) {
        laidOutScale_ = scaleFactor; // its size still follows it
        return;
    }
    Vec2 screen = world().input().screenSize();
    // If either side of the reference or the screen is not positive, scaleFactor stays as it was
    // set; log2 and the division need positive values.
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f) {
        float byWidth = std::log2(screen.x / referenceResolution.x);
        float byHeight = std::log2(screen.y / referenceResolution.y);
        // Blending logarithms makes doubling and halving cancel out. For a 960x540 reference and a
        // 1920x270 screen the logs are 1 and -1: a match of 0 gives scale 2, 1 gives 0.5, and 0.5
        // gives 1.
        scaleFactor = std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
    }
    Transform& t = transform();
    t.setPosition(Vec3(screen * 0.5f, 0.0f));
    t.setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setLocalScale(Vec3(scaleFactor));
    // These four are the inputs and the result that layoutStale compares with, so a new input to
    // the layout needs a copy here and a test there.
    laidOutScreen_ = screen;
    laidOutReference_ = referenceResolution;
    laidOutMatch_ = matchWidthOrHeight;
    laidOutScale_ = scaleFactor;
}

bool Canvas::layoutStale(Vec2 screen) const {
    // This also catches a scaleFactor written from outside; on a root with a usable reference
    // resolution, the next layOut replaces it with the computed value.
    if (scaleFactor != laidOutScale_) return true;
    if (!laidOutAsRoot_) return false;
    if (screen != laidOutScreen_ || referenceResolution != laidOutReference_ || matchWidthOrHeight != laidOutMatch_)
        return true;
    // Under a plain parent its place follows whatever moves that parent: placed every time.
    if (gameObject().parent()) return true;
    // Without a parent, local and world pose are the same, so the local values can be compared
    // with what layOut set in world space.
    const Transform& t = transform();
    return t.localPosition() != Vec3(screen * 0.5f, 0.0f) || t.localRotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f) ||
        t.localScale() != Vec3(scaleFactor);
}

Canvas* rootCanvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    // Each canvas met on the way up replaces the last one, so the outermost remains.
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

} // namespace eng
