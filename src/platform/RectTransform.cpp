// Anchored layout on top of the Transform: the local position is what moves, the anchored
// position is derived from it with the anchor and parent size last applied.
#include "platform/RectTransform.hpp"

#include <cmath>

#include "platform/Canvas.hpp"
#include "platform/GameObject.hpp"
#include "platform/Overlay.hpp"
#include "platform/World.hpp"

namespace eng {

void RectTransform::fields(FieldVisitor& f) {
    if (attached_) anchoredPosition_ = anchoredPosition();
    Vec2 before = anchoredPosition_;
    Vec2 anchorBefore = anchor;
    f("anchor", anchor);
    f("anchoredPosition", anchoredPosition_);
    f("size", size);
    // A visitor that writes (an inspector, say) moves the object like setAnchoredPosition.
    if (attached_ && (anchoredPosition_ != before || anchor != anchorBefore)) setAnchoredPosition(anchoredPosition_);
}

void RectTransform::created() { attach(); }

void RectTransform::attach() {
    if (attached_) return;
    attached_ = true;
    appliedAnchor_ = anchor;
    appliedParentSize_ = parentSize();
    if (!drivenByCanvas()) {
        Vec3 local = transform().localPosition();
        Vec2 xy = anchorOffset() + anchoredPosition_;
        transform().setLocalPosition(Vec3(xy, local.z));
    }
    if (auto* overlay = world().service<Overlay>()) overlay->add(*this);
}

bool RectTransform::drivenByCanvas() const {
    auto* canvas = gameObject().getComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

Vec2 RectTransform::parentSize() const {
    GameObject* p = gameObject().parent();
    if (!p) return Vec2(0.0f);
    auto* canvas = p->getComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) return canvas->size();
    if (auto* rect = p->getComponent<RectTransform>()) return rect->size;
    return canvas ? canvas->size() : Vec2(0.0f);
}

void RectTransform::refresh() {
    if (!attached_) attach();
    if (auto* canvas = gameObject().getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // The canvas places itself; its rect just spans it.
        size = canvas->size();
        refreshedSize_ = size;
        return;
    }
    refreshedSize_ = size;
    Vec2 ps = parentSize();
    if (ps == appliedParentSize_ && anchor == appliedAnchor_) return;
    Vec3 local = transform().localPosition();
    Vec2 offset = Vec2(local) - anchorOffset();
    appliedAnchor_ = anchor;
    appliedParentSize_ = ps;
    transform().setLocalPosition(Vec3(anchorOffset() + offset, local.z));
}

Vec2 RectTransform::anchoredPosition() const {
    // Exact between refreshes too: a refresh moves the object so this value stays.
    if (!attached_) return anchoredPosition_;
    return Vec2(transform().localPosition()) - anchorOffset();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    refresh();
    anchoredPosition_ = p;
    Vec3 local = transform().localPosition();
    transform().setLocalPosition(Vec3(anchorOffset() + p, local.z));
}

Rect RectTransform::screenRect() const {
    Vec3 centre = transform().position();
    Vec3 scale = transform().lossyScale();
    Vec2 half = glm::abs(size * Vec2(scale)) * 0.5f;
    return Rect{Vec2(centre) - half, Vec2(centre) + half};
}

} // namespace eng
