// The bot reads positions, never the game's plans: gates, saws and walls placed along the
// track and across it, so "ahead" and "sideways" follow the curves of the runway.
#include "app/autoplay/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>

#include "app/autoplay/AutoplayTrack.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Button.hpp"
#include "platform/RectTransform.hpp"
#include "platform/SphereCollider.hpp"
#include "platform/Text.hpp"
#include "player/PlayerDressController.hpp"
#include "player/PlayerStateControl.hpp"
#include "screens/LevelSystem.hpp"
#include "track/GameWinPointCalculate.hpp"
#include "track/GateState.hpp"
#include "track/SawRotate.hpp"

namespace app {

namespace {
constexpr float kReach = 2.75f;        // how far a drag takes her to either side, learnt by trying
constexpr float kLeadFrames = 2.0f;    // a drag shows on her place a frame or two later
constexpr float kSidewaysSpeed = 6.0f; // units per second a steady finger moves her, for detours

// The box a collider fills, in track terms; a moving saw fills the whole way it travels.
bool trackBox(const eng::GameObject& o, const TrackCoordinates& track, TrackBox::Kind kind, TrackBox& out) {
    eng::Vec3 s = glm::abs(o.transform().lossyScale());
    eng::Vec3 centre, half;
    if (auto* b = o.getComponent<eng::BoxCollider>()) {
        centre = b->center;
        half = b->size * s * 0.5f;
    } else if (auto* c = o.getComponent<eng::SphereCollider>()) {
        centre = c->center;
        half = eng::Vec3(c->radius * std::max({s.x, s.y, s.z}));
    } else {
        return false;
    }
    TrackCoordinates::Place p = track.place(o.transform().transformPoint(centre));
    out = {p.d - half.z, p.d + half.z, p.x - half.x, p.x + half.x, kind};
    if (auto* mover = o.getComponent<SawRotate>())
        for (const auto& end : {mover->pointOne, mover->pointTwo})
            if (auto* e = end.get()) {
                TrackCoordinates::Place q = track.place(e->position());
                out.d0 = std::min(out.d0, q.d - half.z);
                out.d1 = std::max(out.d1, q.d + half.z);
                out.x0 = std::min(out.x0, q.x - half.x);
                out.x1 = std::max(out.x1, q.x + half.x);
            }
    return true;
}
} // namespace

bool AutoplayBot::lookAtLevel(eng::World& world) {
    line_.clear();
    auto* player = PlayerStateControl::Instance.get();
    eng::GameObject* parent = player ? player->gameObject().parent() : nullptr;
    auto* follower = parent ? parent->getComponent<eng::SplineFollower>() : nullptr;
    eng::Spline* spline = follower ? follower->spline.get() : nullptr;
    // Planned once she runs: how far a detour may swing depends on her speed.
    if (!spline || follower->followSpeed <= 0.0f) return false;
    follower_ = follower->ref<eng::SplineFollower>();

    LineLimits limits;
    limits.lo = -kReach;
    limits.hi = kReach;
    limits.maxSlope = kSidewaysSpeed / follower->followSpeed;
    if (auto* body = player->gameObject().getComponent<eng::BoxCollider>()) {
        eng::Vec3 half = body->size * glm::abs(player->transform().lossyScale()) * 0.5f;
        limits.halfWidth = half.x;
        limits.halfDepth = half.z;
    }
    std::vector<std::string> target;
    if (auto* score = GameWinPointCalculate::Instance.get())
        for (auto& t : score->targetSkinies)
            if (t) target.push_back(t->name());
    eng::GameObject* holder = nullptr;
    if (auto* dress = PlayerDressController::Instance.get()) holder = dress->gameObject().child(0);

    // The track is only read while planning: it goes with the level.
    TrackCoordinates track(*spline);
    std::vector<TrackBox> boxes;
    world.forEachActiveObject([&](const eng::GameObject& o) {
        bool gate = o.compareTag("gate"), heart = o.compareTag("heart");
        if (!gate && !heart && !o.compareTag("saw")) return;
        TrackBox::Kind kind = heart ? TrackBox::bonus : TrackBox::avoid;
        if (gate && holder)
            if (auto* g = o.getComponent<GateState>())
                if (auto* item = holder->child(static_cast<std::size_t>(g->type) + 1))
                    if (std::find(target.begin(), target.end(), item->name()) != target.end()) kind = TrackBox::wanted;
        TrackBox box;
        if (trackBox(o, track, kind, box)) boxes.push_back(box);
    });
    line_ = planLine(boxes, limits);
    return true;
}

void AutoplayBot::step(eng::World& world) {
    eng::Input& input = world.input();
    eng::Vec2 screen = input.screenSize();
    if (releaseNext_) {
        input.queueUp();
        releaseNext_ = false;
        held_ = false;
        return;
    }
    auto* ls = LevelSystem::Instance.get();
    int scene = world.activeBuildIndex();
    if (!ls || scene < 1) {
        if (held_) {
            input.queueUp();
            held_ = false;
        }
        scene_ = -1;
        return;
    }
    if (scene != scene_) {
        scene_ = scene;
        reported_ = false;
        planned_ = false;
        waitFrames_ = 10;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (!planned_) planned_ = lookAtLevel(world);

    bool next = ls->DidYouNextLevelPanel, retry = ls->DidYouReturnPanel;
    if (next || retry) {
        if (held_) {
            input.queueUp();
            held_ = false;
            waitFrames_ = 30;
            return;
        }
        if (next && !reported_) {
            reported_ = true;
            ++finished_;
            std::string line = "autoplay: level " + std::to_string(scene) + ":";
            if (auto* score = GameWinPointCalculate::Instance.get())
                for (auto* t : {score->textOne.get(), score->textTwo.get(), score->textTree.get()})
                    line += " " + (t ? t->text() : std::string("?"));
            reports_.push_back(line);
        }
        eng::GameObject* panel = ls->gameObject().child(next ? 1 : 0);
        auto* button = panel ? panel->getComponentInChildren<eng::Button>() : nullptr;
        auto* rect = button ? button->gameObject().getComponent<eng::RectTransform>() : nullptr;
        if (!rect || !button->gameObject().activeInHierarchy()) return; // wait for the panel
        eng::Vec2 c = rect->screenRect().center();
        input.queueDown(c);
        releaseNext_ = true;
        waitFrames_ = 30;
        scene_ = -1; // the next level (or this one again) gets a fresh look
        return;
    }
    auto* player = PlayerStateControl::Instance.get();
    if (!player) return;
    if (!held_) {
        pointerX_ = screen.x * 0.5f;
        pointerY_ = screen.y * 0.3f;
        input.queueDown({pointerX_, pointerY_});
        held_ = true;
        return;
    }
    // Feedback on her sideways place: drag toward the line a little ahead of her.
    auto* follower = follower_.get();
    if (!follower) return;
    float d = follower->distance + follower->followSpeed * kLeadFrames * world.time().deltaTime;
    float current = player->transform().localPosition().x;
    float error = lineAt(line_, d) - current;
    float pixelsPerUnit = screen.x / 6.0f;
    float drag = std::clamp(error * pixelsPerUnit * 0.8f, -screen.x * 0.03f, screen.x * 0.03f);
    pointerX_ = std::clamp(pointerX_ + drag, 0.0f, screen.x);
    input.queueMove({pointerX_, pointerY_});
}

} // namespace app
