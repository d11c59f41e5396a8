// Hit and death feedback, driven by the player's obstacle contacts and the outfit slots.
#include "player/HitFeedback.hpp"

#include <cmath>

#include "platform/Collider.hpp"
#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/Text.hpp"
#include "platform/Time.hpp"
#include "player/PlayerDressController.hpp"
#include "player/PlayerManager.hpp"
#include "screens/LevelSystem.hpp"
#include "track/SawTypeCont.hpp"

namespace {

// Answers contact with a "saw" object with a fading flash, a shake and the lost clothes flying
// off. triggerEnter() starts the timers and marks the hit pending; the next fixedStep() or
// frame(), whichever comes first, compares the outfit slots with worn_ and launches what was lost.
// frame() also advances the flights and both fades, and switches on the death camera once
// PlayerManager's death flag is set.
constexpr float kGravity = 9.0f;       // units per second squared, for the flying item
constexpr float kSpinDegrees = 620.0f; // per second
constexpr float kShakeHz = 23.0f;

std::array<eng::Ref<eng::GameObject>, 4> slotsOf(const PlayerDressController& outfit) {
    return {outfit.dress, outfit.hair, outfit.shose, outfit.skirt};
}
// Keeps the slot order of slotsOf(), since noticeLostItems() compares the two arrays index by
// index.
std::array<eng::Ref<eng::GameObject>, 4> defaultsOf(const PlayerDressController& outfit) {
    return {outfit.firstDress, outfit.firstHair, outfit.firstShose, outfit.firstSkirt};
}

} // namespace

void HitFeedback::fields(eng::FieldVisitor& f) {
    f("flash", flash);
    f("shake", shake);
    f("lostItems", lostItems);
    f("deathCamera", deathCamera);
    f("flashAlpha", flashAlpha);
    f("flashSeconds", flashSeconds);
    f("shakeSize", shakeSize);
    f("shakeSeconds", shakeSeconds);
    f("flySeconds", flySeconds);
}

// An obstacle without a SawTypeCont counts as not a wall. A further hit restarts both timers at
// full length instead of adding to them.
void HitFeedback::triggerEnter(eng::Collider& other) {
    eng::GameObject& touched = other.gameObject();
    if (!touched.compareTag("saw")) return;
    const auto* marker = touched.getComponent<SawTypeCont>();
    showReason(marker && marker->obstacleype == ObstacleType::wall);
    hitPending_ = true;
    flashLeft_ = flashSeconds;
    shakeLeft_ = shakeSeconds;
}

void HitFeedback::fixedStep() {
    // The outfit's own contact handler may run before or after ours within a step: compare
    // with the slots as they were before the step's contacts, then remember them.
    if (hitPending_) noticeLostItems();
    // Refreshing worn_ before the comparison would make both sides equal, and no item would ever
    // launch.
    if (auto* outfit = PlayerDressController::Instance.get()) worn_ = slotsOf(*outfit);
}

// Clearing the flag first means a hit is examined once, even when both fixedStep() and frame()
// follow it; with no outfit it is dropped.
void HitFeedback::noticeLostItems() {
    hitPending_ = false;
    auto* outfit = PlayerDressController::Instance.get();
    if (!outfit) return;
    auto now = slotsOf(*outfit), defaults = defaultsOf(*outfit);
    for (std::size_t i = 0; i < now.size(); ++i) {
        eng::GameObject* before = worn_[i].get();
        // Lost means the slot fell back to its default from something else: worn A, default B, now
        // B launches A. A slot that was empty or already at its default launches nothing.
        if (before && now[i] == defaults[i] && before != defaults[i].get()) launch(before->name());
    }
}

void HitFeedback::launch(const std::string& itemName) {
    eng::GameObject* holder = lostItems.get();
    if (!holder) return;
    eng::GameObject* item = nullptr;
    for (const auto& child : holder->children())
        if (child->name() == itemName) item = child.get();
    if (!item) return;
    Flight* free = &flights_[0];
    for (auto& flight : flights_)
        if (!flight.item || flight.item == item) free = &flight;
    const eng::Transform& her = gameObject().transform();
    // Alternate sides so two items lost in a row part ways; up and back toward the run camera.
    float side = (launched_++ % 2 == 0) ? 1.0f : -1.0f;
    free->item = item->ref();
    free->age = 0.0f;
    free->from = her.position() + her.right() * (0.35f * side) + eng::Vec3(0.0f, 0.3f, 0.0f);
    free->velocity = her.right() * (2.4f * side) + eng::Vec3(0.0f, 4.2f, 0.0f) - her.forward() * 1.2f;
    free->spinAxis = her.forward() * side;
    item->transform().setRotation(her.rotation());
    item->transform().setPosition(free->from);
    // An earlier flight leaves the item shrunk, so full size is restored before it is shown again.
    item->transform().setLocalScale(eng::Vec3(1.0f));
    item->transform().snapDrawnPose();
    item->setActive(true);
}

void HitFeedback::showReason(bool wall) const {
    auto* panels = LevelSystem::Instance.get();
    if (!panels) return;
    // The return panel: child 0, its card 1, the card's second line 1.
    eng::GameObject* card = panels->gameObject().child(0) ? panels->gameObject().child(0)->child(1) : nullptr;
    eng::GameObject* line = card ? card->child(1) : nullptr;
    auto* text = line ? line->getComponent<eng::Text>() : nullptr;
    if (text && text->text() != reasonFor(wall)) text->setText(reasonFor(wall));
}

void HitFeedback::frame() {
    if (hitPending_) noticeLostItems();
    // Unscaled time keeps the effects at their normal pace when the time scale changes.
    const float real = time().unscaledDeltaTime;

    for (auto& flight : flights_) {
        eng::GameObject* item = flight.item.get();
        if (!item) continue;
        flight.age += real;
        // Ending the flight here also protects the division by flySeconds below: a zero duration
        // never reaches it.
        if (flight.age >= flySeconds) {
            item->setActive(false);
            flight.item = nullptr;
            continue;
        }
        float t = flight.age;
        // Computed from the launch point and age, not accumulated, so frame length does not bend
        // the path. With 4.2 upward and gravity 9, the item peaks 0.98 above its start after about
        // 0.47 seconds.
        eng::Vec3 at = flight.from + flight.velocity * t + eng::Vec3(0.0f, -0.5f * kGravity * t * t, 0.0f);
        item->transform().setPosition(at);
        item->transform().rotate(flight.spinAxis * (kSpinDegrees * real), false);
        item->transform().setLocalScale(eng::Vec3(1.0f - 0.45f * t / flySeconds));
    }

    if (auto* tint = flash.get()) {
        flashLeft_ = std::max(0.0f, flashLeft_ - real);
        // Fades linearly: with half of flashSeconds left, alpha is half of flashAlpha.
        float a = flashSeconds > 0.0f ? flashAlpha * flashLeft_ / flashSeconds : 0.0f;
        if (tint->alpha() != a) tint->setAlpha(a);
    }
    if (auto* jitter = shake.get()) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - real);
        float k = shakeSeconds > 0.0f ? shakeSize * shakeLeft_ / shakeSeconds : 0.0f;
        float phase = shakeLeft_ * kShakeHz * 6.2831853f;
        // The offset replaces the local position every frame and ends at zero, so this transform
        // must rest at its parent's origin. The 1.3 factor keeps the two axes out of step, so the
        // motion is not a plain circle.
        jitter->setLocalPosition(eng::Vec3(std::sin(phase) * k, std::cos(phase * 1.3f) * k, 0.0f));
    }

    auto* flags = PlayerManager::Instance.get();
    if (flags && flags->death)
        if (auto* camera = deathCamera.get(); camera && !camera->activeSelf()) camera->setActive(true);
}
