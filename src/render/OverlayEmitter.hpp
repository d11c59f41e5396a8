// The overlay: every root canvas, in the order the overlay's hit tests use (higher sortOrder
// on top, then hierarchy order), its images and texts in painter's order.
#pragma once
#include <vector>

#include "platform/GameObject.hpp"
#include "render/OverlayBatch.hpp"

namespace render {

class OverlayEmitter {
public:
    void begin() {
        canvases_.clear();
        images_.clear();
    }
    // A root object with a canvas, met while walking the scenes.
    void addCanvas(const eng::GameObject& root) { canvases_.push_back(&root); }
    // Queues the canvases gathered since begin() into the overlay batch.
    void emit(OverlayBatch& overlay);
    // The solid images (mostly opaque) of the last emit, unturned bounds: what a 3D text must
    // not hide behind.
    const std::vector<PlacedText>& placedImages() const { return images_; }

private:
    void emitCanvas(OverlayBatch& overlay, const eng::GameObject& root);

    // Gathered and used within one draw: the world cannot change in between.
    std::vector<const eng::GameObject*> canvases_;
    std::vector<const eng::GameObject*> walk_;
    std::vector<PlacedText> images_;
};

} // namespace render
