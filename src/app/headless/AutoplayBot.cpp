// The bot reads positions, never the game's plans: gates and saws in the frame of the object
// the track follower moves, so "ahead" and "sideways" follow the curves of the runway.
#include "app/headless/AutoplayBot.hpp"

#include <algorithm>
#include <cmath>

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
constexpr float kLimit = 2.5f;      // the runway's usable half width
constexpr float kClearance = 0.75f; // the character's half width and a margin
constexpr float kLookAhead = 14.0f;
constexpr float kAvoidAhead = 10.0f; // early enough to cross a moving saw's path in time

float halfWidthOf(const eng::GameObject& o) {
    eng::Vec3 s = o.transform().lossyScale();
    if (auto* b = o.getComponent<eng::BoxCollider>()) return std::fabs(b->size.x * s.x) * 0.5f;
    if (auto* c = o.getComponent<eng::SphereCollider>()) return c->radius * std::max(std::fabs(s.x), std::fabs(s.z));
    return 0.5f;
}
} // namespace

void AutoplayBot::lookAtLevel(eng::World& world) {
    seen_.clear();
    std::vector<std::string> target;
    if (auto* score = GameWinPointCalculate::Instance.get())
        for (auto& t : score->targetSkinies)
            if (t) target.push_back(t->name());
    eng::GameObject* holder = nullptr;
    if (auto* dress = PlayerDressController::Instance.get()) holder = dress->gameObject().child(0);
    // Once per level: the scene's track objects, as a player sees them laid out.
    world.findFirst([&](const eng::GameObject& o) {
        bool gate = o.compareTag("gate"), saw = o.compareTag("saw");
        if (!gate && !saw) return false;
        bool wanted = false;
        if (gate && holder)
            if (auto* g = o.getComponent<GateState>())
                if (auto* item = holder->child(static_cast<std::size_t>(g->type) + 1))
                    wanted = std::find(target.begin(), target.end(), item->name()) != target.end();
        Seen seen{const_cast<eng::GameObject&>(o).ref(), gate, wanted, halfWidthOf(o), {}, {}};
        if (auto* mover = o.getComponent<SawRotate>(); mover && mover->pointOne && mover->pointTwo) {
            seen.pathA = mover->pointOne;
            seen.pathB = mover->pointTwo;
        }
        seen_.push_back(std::move(seen));
        return false;
    });
}

float AutoplayBot::aim(eng::World& world, float current) {
    (void)world;
    auto* player = PlayerStateControl::Instance.get();
    eng::GameObject* frame = player ? player->gameObject().parent() : nullptr;
    if (!frame) return current;
    struct Ahead {
        float z, x, half;
        bool gate, wanted;
    };
    std::vector<Ahead> ahead;
    for (auto& s : seen_) {
        eng::GameObject* o = s.object.get();
        if (!o || !o->activeInHierarchy()) continue;
        eng::Vec3 rel = frame->transform().inverseTransformPoint(o->transform().position());
        if (rel.z < -0.5f || rel.z > kLookAhead) continue;
        // A moving saw blocks its whole path, as a player would keep clear of where it goes.
        float lo = rel.x, hi = rel.x;
        for (auto* end : {s.pathA.get(), s.pathB.get()})
            if (end) {
                float x = frame->transform().inverseTransformPoint(end->position()).x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        ahead.push_back({rel.z, (lo + hi) * 0.5f, s.halfWidth + (hi - lo) * 0.5f, s.gate, s.wanted});
    }
    // The next wanted gate sets the line; without one, keep the current line.
    float want = current;
    float gateZ = kLookAhead + 1.0f;
    for (auto& a : ahead)
        if (a.gate && a.wanted && a.z < gateZ) { gateZ = a.z; want = a.x; }
    // Anything else close ahead that the line would touch pushes it aside; the nearest last,
    // so it has the final say.
    std::sort(ahead.begin(), ahead.end(), [](const Ahead& p, const Ahead& q) { return p.z > q.z; });
    for (auto& a : ahead) {
        if ((a.gate && a.wanted) || a.z > kAvoidAhead) continue;
        float lo = a.x - a.half - kClearance, hi = a.x + a.half + kClearance;
        if (want <= lo || want >= hi) continue;
        bool leftOk = lo >= -kLimit, rightOk = hi <= kLimit;
        if (leftOk && (!rightOk || std::fabs(lo - want) <= std::fabs(hi - want))) want = lo;
        else if (rightOk) want = hi;
    }
    return std::clamp(want, -kLimit, kLimit);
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
        if (held_) { input.queueUp(); held_ = false; }
        scene_ = -1;
        return;
    }
    if (scene != scene_ || seen_.empty()) {
        scene_ = scene;
        reported_ = false;
        waitFrames_ = 10;
        lookAtLevel(world);
    }
    if (waitFrames_ > 0) { --waitFrames_; return; }

    bool next = ls->DidYouNextLevelPanel, retry = ls->DidYouReturnPanel;
    if (next || retry) {
        if (held_) { input.queueUp(); held_ = false; waitFrames_ = 30; return; }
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
        seen_.clear();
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
    // Feedback on the character's sideways place: drag toward the line, a little each frame.
    float current = player->transform().localPosition().x;
    float error = aim(world, current) - current;
    float pixelsPerUnit = screen.x / 6.0f;
    pointerX_ = std::clamp(pointerX_ + std::clamp(error * pixelsPerUnit * 0.5f, -screen.x * 0.03f, screen.x * 0.03f), 0.0f, screen.x);
    input.queueMove({pointerX_, pointerY_});
}

} // namespace app
