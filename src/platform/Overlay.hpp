// The screen overlay service. At FramePhase::AfterInput, before any step or frame callback, it
// places root canvases on the screen, keeps every rect's anchored position through screen and
// scale changes, then dispatches clicks: a press and a release of the primary pointer on the
// same button, interactable, active and enabled at both.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Service.hpp"

namespace eng {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;

class Overlay final : public Service {
public:
    void run(World& world, FramePhase phase) override;

    // Registration, done by the components when created; entries die with their targets.
    void add(Canvas& canvas);
    void add(RectTransform& rect);
    void add(Image& image);
    void add(Button& button);
    // A rect's anchor or size changed: the next frame lays the overlay out again.
    void layoutChanged() { changed_ = true; }

    // The button that a press at this pixel goes to: the topmost press target (an active,
    // enabled Image with raycastTarget, or a Button, on an active canvas) whose rect holds the
    // pixel, then the first enabled Button on it or above it. Null when that finds none.
    Button* buttonAt(Vec2 pixel) const;
    // The topmost press target under the pixel, or null.
    GameObject* targetAt(Vec2 pixel) const;

    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

private:
    // Lays out canvases and rects when anything they depend on changed since the last time.
    void layOut(World& world);
    void dispatchClicks(World& world);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<RectTransform>> rects_;
    std::vector<Ref<Image>> images_;
    std::vector<Ref<Button>> buttons_;
    Ref<Button> pressed_; // the button the pointer went down on, until it comes up
    // What the last layout saw: a new canvas or rect, a rect changed, another screen or another
    // hierarchy calls for a new one.
    bool changed_ = false;
    Vec2 laidOutScreen_{0.0f};
    std::uint64_t laidOutHierarchy_ = 0;
};

// Draw order of two overlay objects: negative when a is drawn before (below) b, positive when
// after (on top), 0 for the same object. Root canvases by sortOrder, then hierarchy order:
// scenes in load order (objects that survive loads last), depth-first, parents before children.
int compareOverlayOrder(const GameObject& a, const GameObject& b);

} // namespace eng
