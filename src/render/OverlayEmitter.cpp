// Canvases into the overlay batch.
#include "render/OverlayEmitter.hpp"

#include <algorithm>

#include "platform/Canvas.hpp"
#include "platform/Image.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Text.hpp"
#include "render/LabelEmitter.hpp"

namespace render {

void OverlayEmitter::emit(OverlayBatch& overlay) {
    // Objects with equal sortOrder keep the order they were added in, which is why the sort is
    // stable. The comparison dereferences the Canvas unchecked, so everything passed to addCanvas
    // must carry one.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const eng::GameObject* a, const eng::GameObject* b) {
        return a->getComponent<eng::Canvas>()->sortOrder < b->getComponent<eng::Canvas>()->sortOrder;
    });
    for (const auto* c : canvases_)
        if (c->getComponent<eng::Canvas>()->isActiveAndEnabled()) emitCanvas(overlay, *c);
}

void OverlayEmitter::emitCanvas(OverlayBatch& overlay, const eng::GameObject& root) {
    // Painter's order: parents before children, children in child order.
    std::vector<const eng::GameObject*>& stack = walk_; // reused: no allocation per frame once grown
    stack.assign(1, &root);
    while (!stack.empty()) {
        const eng::GameObject& o = *stack.back();
        stack.pop_back();
        // Skipping here also drops the whole subtree, since children are pushed only at the end of
        // the loop body.
        if (!o.activeInHierarchy()) continue;
        auto* rect = o.getComponent<eng::RectTransform>();
        glm::vec3 p = o.transform().position();
        glm::vec3 ls = o.transform().lossyScale();
        // Without a RectTransform the object counts as 100 by 100 before scaling.
        glm::vec2 size = rect ? rect->size() * glm::vec2(ls.x, ls.y) : glm::vec2(100.0f * ls.x, 100.0f * ls.y);
        if (auto* img = o.getComponent<eng::Image>(); img && img->isActiveAndEnabled()) {
            float angle = glm::radians(o.transform().eulerAngles().z);
            overlay.quad({p.x, p.y}, size, img->color, shapeOf(img->shape()), angle);
            glm::vec2 c{p.x, p.y};
            if (img->color.w >= 0.5f) images_.push_back({c - size * 0.5f, c + size * 0.5f, img->color});
        }
        if (auto* text = o.getComponent<eng::Text>(); text && text->isActiveAndEnabled() && !text->text().empty()) {
            float px = text->fontSize * ls.y;
            int align = alignOf(text->alignment);
            // The anchor sits 0.35 of the text height below the object's position: 14 pixels for
            // 40-pixel text.
            glm::vec2 anchor{p.x, p.y - px * 0.35f};
            // Negative and positive alignments move the anchor to the box's left or right edge,
            // and zero leaves it in the middle. A box 200 wide shifts it by 100.
            if (align < 0) anchor.x -= size.x * 0.5f;
            if (align > 0) anchor.x += size.x * 0.5f;
            overlay.text(text->text(), anchor, px, text->color, align);
        }
        auto& kids = o.children();
        // Pushed last to first, so the first child is popped next and its whole subtree is drawn
        // before its next sibling.
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(k->get());
    }
}

} // namespace render
