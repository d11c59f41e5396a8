// Outfit gates and obstacle hits on the player object, and the outfit's scene contract.
#include "player/PlayerDressController.hpp"

#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"
#include "platform/World.hpp"
#include "player/AnimationManager.hpp"
#include "player/PlayerManager.hpp"
#include "player/SceneContract.hpp"
#include "player/SkinyState.hpp"
#include "player/TimeManager.hpp"
#include "track/GateState.hpp"
#include "track/SawTypeCont.hpp"

namespace {

// Game time, which the slow motion itself stretches: at a time scale of 0.5 it lasts 0.2 real
// seconds.
constexpr float kHitSlowMotionTime = 0.1f;
// Holder child (v + 1) is the item of DressType value v; child 0 is not an item.
constexpr std::size_t kFirstItemChild = 1;
constexpr std::size_t kHolderChildren = kFirstItemChild + kDressTypeCount;

// The slot each DressType value fills, in value order.
enum class Slot { Dress, Hair, Shoes, Skirt };
// Written out because the groups of four differ in order: value 2 is shoes and 3 a skirt, but 6 is
// a skirt and 7 shoes, so v % 4 would put those two in the wrong slots. A new DressType value
// needs its entry at the same index.
constexpr Slot kSlotOf[kDressTypeCount] = {
    Slot::Dress, Slot::Hair, Slot::Shoes, Slot::Skirt, // c1
    Slot::Dress, Slot::Hair, Slot::Skirt, Slot::Shoes, // c2: shorts before shoes
    Slot::Dress, Slot::Hair, Slot::Shoes, Slot::Skirt, // c3
};

} // namespace

void PlayerDressController::fields(eng::FieldVisitor& f) {
    f("dress", dress);
    f("hair", hair);
    f("shose", shose);
    f("skirt", skirt);
    f("firstDress", firstDress);
    f("firstHair", firstHair);
    f("firstShose", firstShose);
    f("firstSkirt", firstSkirt);
    f("activeDress", activeDress);
    f("gateEffect", gateEffect);
    f("directionChoice", directionChoice);
}

void PlayerDressController::created() { eng::claimSingleton(*this, Instance); }

// An empty slot yields null, which matches no object. SkinyState asks this every fixed step, so
// changing a slot is enough to make the old item hide and leave the list.
bool PlayerDressController::wears(const eng::GameObject& obj) const {
    return dress.get() == &obj || hair.get() == &obj || shose.get() == &obj || skirt.get() == &obj;
}

// Tests at load what passGate and hitObstacle read later. The order counts: the holder and each
// marker are tested before they are dereferenced, and the code relies on fail not returning.
void PlayerDressController::checkScene(eng::SceneCheck& check) const {
    const eng::GameObject* holder = gameObject().child(0);
    if (!holder || holder->childCount() < kHolderChildren)
        check.fail("child 0 (the outfit holder) needs children 1 to 12, one per outfit item");
    for (std::size_t i = kFirstItemChild; i < kHolderChildren; ++i)
        if (!holder->child(i)->getComponent<SkinyState>())
            check.fail("outfit item " + holder->child(i)->path() + " (holder child " + std::to_string(i) +
                       ") has no SkinyState");

    const std::pair<const char*, const eng::Ref<eng::GameObject>*> refs[] = {
        {"dress", &dress},           {"hair", &hair},
        {"shose", &shose},           {"skirt", &skirt},
        {"firstDress", &firstDress}, {"firstHair", &firstHair},
        {"firstShose", &firstShose}, {"firstSkirt", &firstSkirt},
    };
    for (auto& [name, r] : refs)
        if (!*r) check.fail(std::string("needs ") + name);
    if (!gateEffect) check.fail("needs gateEffect");
    // A hit that draws an entry which is empty or has no SkinyState strips nothing, so such
    // entries are refused here.
    for (std::size_t i = 0; i < activeDress.size(); ++i)
        if (!activeDress[i] || !activeDress[i]->getComponent<SkinyState>())
            check.fail("activeDress[" + std::to_string(i) + "] must be an outfit item with a SkinyState");

    // These managers live and die with their level scene, so it must bring its own.
    if (!sceneCarries<AnimationManager>(check)) check.fail("needs an AnimationManager");
    if (!sceneCarries<TimeManager>(check)) check.fail("needs a TimeManager");
    if (!sceneCarries<PlayerManager>(check)) check.fail("needs a PlayerManager");

    // What a contact reads from the touched object, by its tag.
    for (const eng::GameObject* obj : check.sceneObjects()) {
        if (obj->compareTag("gate")) {
            if (!obj->getComponent<GateState>()) check.fail("gate " + obj->path() + " has no GateState");
            if (obj->childCount() < 2) check.fail("gate " + obj->path() + " needs child 1, hidden when passed");
        }
        if (obj->compareTag("saw")) {
            const auto* marker = obj->getComponent<SawTypeCont>();
            if (!marker) check.fail("saw " + obj->path() + " has no SawTypeCont");
            if (marker->obstacleype == ObstacleType::wall && obj->childCount() < 2)
                check.fail("wall " + obj->path() + " needs children 0 and 1, swapped when hit");
        }
    }
}

void PlayerDressController::fixedStep() {
    line_.assign("****");
    line_ += eng::formatFloat(time().timeScale);
    debugLog(line_);
    line_.assign("-----");
    line_ += std::to_string(directionChoice);
    debugLog(line_);
    line_.assign("****");
    if (const eng::GameObject* worn = dress.get()) line_ += worn->name();
    debugLog(line_);
}

void PlayerDressController::triggerEnter(eng::Collider& other) {
    eng::GameObject& touched = other.gameObject();
    // Tested independently: an object tagged both ways would do both.
    if (touched.compareTag("gate")) passGate(touched);
    if (touched.compareTag("saw")) hitObstacle(touched);
}

// The effect, the hidden child and the spin come before the marker is read, so they also happen at
// a gate that changes no outfit.
void PlayerDressController::passGate(eng::GameObject& gate) {
    if (auto* effect = gateEffect.get()) effect->play();
    if (auto* shown = gate.child(1)) shown->setActive(false);
    if (auto* anim = AnimationManager::Instance.get()) anim->SpinAnimWork();
    const auto* marker = gate.getComponent<GateState>();
    if (!marker) return;
    debugLog("gate contac to" + dressTypeName(marker->type));

    const int v = static_cast<int>(marker->type);
    // Guards both lookups below. For v = 6 the item is holder child 7 and the slot is Skirt.
    if (v < 0 || v >= kDressTypeCount) return;
    eng::GameObject* holder = gameObject().child(0);
    eng::GameObject* item = holder ? holder->child(kFirstItemChild + static_cast<std::size_t>(v)) : nullptr;
    if (!item) return;
    // The old item and the list follow at the next fixed step, through SkinyState.
    item->setActive(true);
    // The defaults stay untouched, so a later hit can still fall back to them. Values 0 and 4
    // share the dress slot, so the later of the two gates decides what she wears.
    switch (kSlotOf[v]) {
        case Slot::Dress:
            dress = item->ref();
            break;
        case Slot::Hair:
            hair = item->ref();
            break;
        case Slot::Shoes:
            shose = item->ref();
            break;
        case Slot::Skirt:
            skirt = item->ref();
            break;
    }
}

// Each hit costs one entry of activeDress. With two removable items worn, and defaults that are
// not tagged "Untagged", two hits strip her and a third kills.
void PlayerDressController::hitObstacle(eng::GameObject& obstacle) {
    // StartSlowMotion ignores a call while one it began is still running, so hits in quick
    // succession do not lengthen it.
    if (auto* slow = TimeManager::Instance.get()) slow->StartSlowMotion(kHitSlowMotionTime);
    const auto* marker = obstacle.getComponent<SawTypeCont>();
    if (marker && marker->obstacleype == ObstacleType::wall && obstacle.childCount() >= 2) {
        obstacle.child(0)->setActive(false);
        obstacle.child(1)->setActive(true);
    }

    // A fresh generator seeded from the clock, as every hit draws anew.
    eng::Random draw(world().clockSeed());
    // Kept in the member, so fixedStep goes on logging it until the next hit. With three entries
    // the index is 0, 1 or 2.
    directionChoice = draw.range(static_cast<int>(activeDress.size()));
    debugLog("-----" + std::to_string(directionChoice));

    // Death is only flagged here: PlayerStateControl::fixedStep sees the flag and stops the run.
    // The return also keeps the empty list from being indexed below.
    if (activeDress.empty()) {
        if (auto* anim = AnimationManager::Instance.get()) anim->DeathAnimWork();
        if (auto* flags = PlayerManager::Instance.get()) flags->death = true;
        return;
    }

    const auto index = static_cast<std::size_t>(directionChoice);
    const eng::GameObject* item = activeDress[index].get();
    const SkinyState* state = item ? item->getComponent<SkinyState>() : nullptr;
    if (!state) return;
    // Compared in this order; an unknown slot text strips nothing and the entry stays.
    const struct {
        std::string_view type;
        // A reference, so that the assignment in the loop changes the controller's own slot and
        // not a copy.
        eng::Ref<eng::GameObject>& slot;
        const eng::Ref<eng::GameObject>& fallback;
    } rules[] = {
        {"skirt", skirt, firstSkirt},
        {"dress", dress, firstDress},
        {"shose", shose, firstShose},
        {"hair", hair, firstHair},
    };
    for (auto& rule : rules) {
        if (state->type != rule.type) continue;
        // The stripped item hides itself at the next fixed step, through SkinyState.
        rule.slot = rule.fallback;
        // Whether the default joins the list is left to its own SkinyState, which goes by its tag.
        if (auto* restored = rule.fallback.get()) restored->setActive(true);
        // Removed now and not left to SkinyState, so another hit before the next fixed step cannot
        // draw the same entry again. SkinyState then finds no entry and leaves the list alone.
        // With entries A, B, C a draw of 1 leaves A, C.
        activeDress.erase(activeDress.begin() + directionChoice);
        return;
    }
}
