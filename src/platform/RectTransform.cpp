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
    Vec2 anchorBefore = anchor_, sizeBefore = size_;
    f("anchor", anchor_);
    f("anchoredPosition", anchoredPosition_);
    f("size", size_);
    // A visitor that writes (an inspector, say) moves the object like setAnchoredPosition.
    if (attached_ && (anchoredPosition_ != before || anchor_ != anchorBefore)) setAnchoredPosition(anchoredPosition_);
    if (anchor_ != anchorBefore || size_ != sizeBefore) layoutChanged();
}

void RectTransform::setAnchor(Vec2 a) {
    if (a == anchor_) return;
    anchor_ = a;
    layoutChanged();
}

void RectTransform::setSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    layoutChanged();
}

void RectTransform::layoutChanged() {
    // Before attaching there is nothing laid out; attaching lays it out.
    if (!attached_) return;
    if (auto* overlay = world().service<Overlay>()) overlay->layoutChanged();
}

void RectTransform::created() { attach(); }

void RectTransform::attach() {
    if (attached_) return;
    attached_ = true;
    appliedAnchor_ = anchor_;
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
    if (auto* rect = p->getComponent<RectTransform>()) return rect->size_;
    return canvas ? canvas->size() : Vec2(0.0f);
}

void RectTransform::refresh() {
    if (!attached_) attach();
    if (auto* canvas = gameObject().getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // The canvas places itself; its rect just spans it.
        size_ = canvas->size();
        return;
    }
    Vec2 ps = parentSize();
    if (ps == appliedParentSize_ && anchor_ == appliedAnchor_) return;
    Vec3 local = transform().localPosition();
    Vec2 offset = Vec2(local) - anchorOffset();
    appliedAnchor_ = anchor_;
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
    Vec2 half = glm::abs(size_ * Vec2(scale)) * 0.5f;
    return Rect{Vec2(centre) - half, Vec2(centre) + half};
}

} // namespace eng
