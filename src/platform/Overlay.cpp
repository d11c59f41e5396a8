// Canvas layout, rect upkeep and click dispatch, once per frame after input.
#include "platform/Overlay.hpp"

#include <algorithm>

#include "platform/Button.hpp"
#include "platform/Canvas.hpp"
#include "platform/Image.hpp"
#include "platform/RectTransform.hpp"
#include "platform/World.hpp"

namespace eng {

namespace {

template <class T>
void dropDead(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// A root has depth 0, its child 1.
int depthOf(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

// Gives list.size() when o is not in the list, so a missing object sorts after those present.
template <class List>
std::size_t indexIn(const List& list, const GameObject* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return i;
    return list.size();
}

// Scenes in load order, then the survivors' scene.
std::size_t sceneOrder(const GameObject& root) {
    World& w = root.world();
    const Scene* s = root.scene();
    auto& loaded = w.loadedScenes();
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i].get() == s) return i;
    // With two scenes loaded, the survivors' scene ranks 2 and a scene found in neither place
    // ranks 3.
    return loaded.size() + (s == &w.survivorsScene() ? 0 : 1);
}

// Lifts the deeper object to the other's depth, then climbs both in step until they share a
// parent; the order of those two ancestors decides. With a at depth 3 and b at depth 1, x first
// climbs two parents.
int hierarchyOrder(const GameObject* a, const GameObject* b) {
    if (a == b) return 0;
    int da = depthOf(a), db = depthOf(b);
    const GameObject* x = a;
    const GameObject* y = b;
    for (int d = da; d > db; --d) x = x->parent();
    for (int d = db; d > da; --d) y = y->parent();
    if (x == y) return da > db ? 1 : -1; // one holds the other: the parent draws first
    // Both are at the same depth here, so they run out of parents together: the loop ends at two
    // siblings or at two roots whose parents are both null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (const GameObject* p = x->parent()) return indexIn(p->children(), x) < indexIn(p->children(), y) ? -1 : 1;
    std::size_t sx = sceneOrder(*x), sy = sceneOrder(*y);
    if (sx != sy) return sx < sy ? -1 : 1;
    if (const Scene* s = x->scene()) return indexIn(s->roots(), x) < indexIn(s->roots(), y) ? -1 : 1;
    return 0;
}

// An object with no root canvas counts as not live, so it takes no presses.
bool canvasLive(const GameObject& obj) {
    Canvas* c = rootCanvasOf(obj);
    return c && c->isActiveAndEnabled();
}

} // namespace

int compareOverlayOrder(const GameObject& a, const GameObject& b) {
    if (&a == &b) return 0;
    Canvas* ca = rootCanvasOf(a);
    Canvas* cb = rootCanvasOf(b);
    // Equal sort orders, a shared canvas or a missing one all fall through to the hierarchy order.
    if (ca && cb && ca != cb && ca->sortOrder != cb->sortOrder) return ca->sortOrder < cb->sortOrder ? -1 : 1;
    return hierarchyOrder(&a, &b);
}

void Overlay::add(Canvas& canvas) {
    canvases_.push_back(canvas.ref<Canvas>());
    changed_ = true;
}
void Overlay::add(RectTransform& rect) {
    rects_.push_back(rect.ref<RectTransform>());
    changed_ = true;
}
// Images and buttons are only hit-tested here, not laid out, so adding one leaves changed_ alone.
void Overlay::add(Image& image) { images_.push_back(image.ref<Image>()); }
void Overlay::add(Button& button) { buttons_.push_back(button.ref<Button>()); }

void Overlay::run(World& world, FramePhase phase) {
    if (phase != FramePhase::AfterInput) return;
    // layOut() dereferences the canvas and rect handles without a null test, so dead ones must go
    // first. Layout also comes before clicks, so that presses are tested against this frame's
    // rects.
    dropDead(canvases_);
    dropDead(rects_);
    dropDead(images_);
    dropDead(buttons_);
    layOut(world);
    dispatchClicks(world);
}

void Overlay::layOut(World& world) {
    // Most frames change nothing the layout reads: a few comparisons tell, without walking
    // parents or components.
    const Vec2 screen = world.input().screenSize();
    bool stale = changed_ || screen != laidOutScreen_ || world.hierarchyVersion() != laidOutHierarchy_;
    for (std::size_t i = 0; i < canvases_.size() && !stale; ++i) stale = canvases_[i]->layoutStale(screen);
    if (!stale) return;
    // Cleared before the work starts: a layoutChanged() call made while laying out stays set and
    // brings another layout next frame.
    changed_ = false;
    laidOutScreen_ = screen;
    laidOutHierarchy_ = world.hierarchyVersion();
    for (auto& c : canvases_)
        if (c->gameObject().activeInHierarchy()) c->layOut();
    // Inactive rects too, so a panel shown later is already in place.
    for (auto& r : rects_) r->refresh();
}

GameObject* Overlay::targetAt(Vec2 pixel) const {
    GameObject* top = nullptr;
    auto consider = [&](GameObject& obj) {
        // An object with both an Image and a Button turns up in both lists; if it already leads,
        // there is nothing to compare.
        if (&obj == top) return;
        auto* rect = obj.getComponent<RectTransform>();
        if (!rect || !rect->screenRect().contains(pixel) || !canvasLive(obj)) return;
        if (!top || compareOverlayOrder(obj, *top) > 0) top = &obj;
    };
    // The handles are tested here because a target may have died since run() last dropped the dead
    // ones.
    for (auto& r : images_)
        if (Image* img = r.get(); img && img->raycastTarget && img->isActiveAndEnabled()) consider(img->gameObject());
    for (auto& r : buttons_)
        if (Button* b = r.get(); b && b->isActiveAndEnabled()) consider(b->gameObject());
    return top;
}

Button* Overlay::buttonAt(Vec2 pixel) const {
    // A press on a button's icon or label goes to the button.
    for (GameObject* o = targetAt(pixel); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void Overlay::dispatchClicks(World& world) {
    Input& in = world.input();
    // A release before a press in the same frame ends the previous tap.
    if (in.pointerReleasedThisFrame()) {
        // pressed_ is a handle, so a button destroyed between press and release reads as null. It
        // is cleared before click() runs and also when the release lands elsewhere, so one press
        // gives at most one click.
        Button* down = pressed_.get();
        pressed_.reset();
        if (down && down->interactable && down->isActiveAndEnabled() && buttonAt(in.pointerPosition()) == down)
            down->click();
    }
    if (in.pointerPressedThisFrame()) {
        Button* b = buttonAt(in.pointerPosition());
        if (b && b->interactable) pressed_ = b->ref<Button>();
    }
}

} // namespace eng
