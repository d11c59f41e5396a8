// Camera registry, main-camera lookup and the brains' late update.
#include "platform/Cameras.hpp"

#include <algorithm>

#include "platform/Camera.hpp"
#include "platform/CameraBrain.hpp"
#include "platform/GameObject.hpp"
#include "platform/VirtualCamera.hpp"
#include "platform/World.hpp"

namespace eng {

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

template <class T>
void dropDead(std::vector<Ref<T>>& list) {
    // A Ref tests false once its target is gone, so the entries that stay keep their creation
    // order, which the lookups below rely on.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

} // namespace

void Cameras::add(Camera& camera) { cameras_.push_back(camera.ref<Camera>()); }
void Cameras::add(VirtualCamera& vcam) { vcams_.push_back(vcam.ref<VirtualCamera>()); }
void Cameras::add(CameraBrain& brain) { brains_.push_back(brain.ref<CameraBrain>()); }

Camera* Cameras::mainCamera() const {
    // The cached camera is returned only while it is alive, active, enabled and still tagged. An
    // untagged fallback fails this test and is searched for again on each call, so a tagged camera
    // that turns up later takes over.
    if (Camera* m = main_.get(); m && m->isActiveAndEnabled() && m->gameObject().compareTag(kMainCameraTag)) return m;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (auto& r : cameras_) {
        Camera* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!any) any = c;
        if (c->gameObject().compareTag(kMainCameraTag)) {
            tagged = c;
            break;
        }
    }
    Camera* pick = tagged ? tagged : any;
    main_ = pick ? pick->ref<Camera>() : Ref<Camera>();
    return pick;
}

VirtualCamera* Cameras::liveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    // The strict comparison keeps the earlier entry on a tie: with priorities 5, 10, 10 the second
    // one wins.
    for (auto& r : vcams_)
        if (VirtualCamera* v = r.get(); v && v->isActiveAndEnabled() && (!best || v->priority > best->priority))
            best = v;
    return best;
}

void Cameras::run(World& world, FramePhase phase) {
    if (phase != FramePhase::Late) return;
    dropDead(cameras_);
    dropDead(vcams_);
    // This has to come before the loop, which dereferences each brain's Ref without a null check.
    dropDead(brains_);
    float dt = world.time().deltaTime;
    for (auto& r : brains_) {
        CameraBrain& brain = *r;
        if (brain.isActiveAndEnabled())
            brain.update(dt);
        else
            brain.forgetState();
    }
}

} // namespace eng
