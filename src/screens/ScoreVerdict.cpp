// The finish verdict and the kept records, written into the surviving panels by child path.
#include "screens/ScoreVerdict.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Image.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Text.hpp"
#include "platform/World.hpp"
#include "player/PlayerDressController.hpp"
#include "player/PlayerManager.hpp"
#include "screens/LevelSystem.hpp"
#include "track/GameWinPointCalculate.hpp"
#include "track/ObstacleController.hpp"

namespace {

constexpr const char* kHeartTotalKey = "heartTotal";
const eng::Vec4 kStarOn{1.0f, 0.78f, 0.2f, 1.0f}, kStarOff{0.86f, 0.8f, 0.86f, 1.0f};
const eng::Vec4 kMatched{0.78f, 0.95f, 0.82f, 1.0f}, kMissed{1.0f, 0.86f, 0.88f, 1.0f};
const eng::Vec4 kMatchedInk{0.1f, 0.4f, 0.2f, 1.0f}, kMissedInk{0.62f, 0.08f, 0.22f, 1.0f};

// Once a step finds no child, the null carries through the rest of the path, so callers can chain
// calls and test only the final result.
eng::GameObject* at(eng::GameObject* o, std::initializer_list<std::size_t> path) {
    for (std::size_t i : path) o = o ? o->child(i) : nullptr;
    return o;
}

// Writes only on a difference, so repeated calls with the same words leave the label alone.
void setText(eng::GameObject* o, std::string_view text) {
    auto* label = o ? o->getComponent<eng::Text>() : nullptr;
    if (label && label->text() != text) label->setText(std::string(text));
}

// The three star images under `row`, the first n lit.
void showStars(eng::GameObject* row, int n) {
    // A child without an Image is skipped but still uses up its index, so the stars must be the
    // row's first children for n to light the right number.
    for (std::size_t i = 0; row && i < row->childCount(); ++i)
        if (auto* star = row->child(i)->getComponent<eng::Image>())
            star->color = static_cast<int>(i) < n ? kStarOn : kStarOff;
}

} // namespace

void ScoreVerdict::fields(eng::FieldVisitor& f) { f("hearts", hearts); }

// Never returns 0, so a first finish stores at least one star as the level's best.
int ScoreVerdict::starsFor(int points) { return points >= 4 ? 3 : points >= 2 ? 2 : 1; }

std::string_view ScoreVerdict::verdictFor(int points) {
    if (points >= 4) return "FABULOUS!";
    if (points == 3) return "GREAT LOOK!";
    if (points == 2) return "NICE TRY!";
    return "KEEP PRACTISING!";
}

std::string_view ScoreVerdict::slotWord(std::string_view name) {
    // The match is case-sensitive and on the ending only: "RedHair" gives "HAIR". These spellings
    // must stay equal to those in the item names. A name with no known ending comes back whole, as
    // a view of the caller's string, so it must not outlive that string.
    for (auto [suffix, word] : {std::pair<std::string_view, std::string_view>{"Dress", "DRESS"},
                                {"Hair", "HAIR"},
                                {"Shose", "SHOES"},
                                {"Skirt", "SKIRT"},
                                {"Shorts", "SHORTS"}})
        if (name.ends_with(suffix)) return word;
    return name;
}

void ScoreVerdict::frame() {
    const auto* flags = PlayerManager::Instance.get();
    if (!flags) return;
    if (!flags->gameStart) showOnLevelPanel();
    const auto* score = GameWinPointCalculate::Instance.get();
    // The count runs at the fixed step after "finishstart" and clears its request.
    if (!scored_ && flags->victory && score && !score->winPointCalculate) scoreTheRun();
}

void ScoreVerdict::showOnLevelPanel() {
    auto* panels = LevelSystem::Instance.get();
    if (!panels) return;
    auto& prefs = world().prefs();
    // Stored values are clamped on reading, so a value outside the range can't light a wrong
    // number of stars or show a negative total.
    int best = std::clamp(prefs.getInt(bestStarsKey(world().activeBuildIndex()), 0), 0, 3);
    int total = std::clamp(prefs.getInt(kHeartTotalKey, 0), 0, kMaxHeartTotal);
    eng::GameObject* frame = at(&panels->gameObject(), {2, 0, 0});
    // The remembered values start at -1, which no clamped value equals, so the first call always
    // writes; later frames write only after a change.
    if (best != shownStars_) showStars(at(frame, {1}), best);
    if (total != shownHearts_) setText(at(frame, {2, 0}), std::to_string(total));
    shownStars_ = best;
    shownHearts_ = total;
}

void ScoreVerdict::scoreTheRun() {
    // Latched first, because frame would otherwise add the run's hearts again on every frame while
    // victory stays set. The score itself is used unchecked below: frame has already found it
    // non-null.
    scored_ = true;
    const auto* score = GameWinPointCalculate::Instance.get();
    const auto* outfit = PlayerDressController::Instance.get();
    int points = score->pointCount;
    int stars = starsFor(points);

    auto* panels = LevelSystem::Instance.get();
    // Without the card only the panel is skipped; the records further down are still saved.
    if (eng::GameObject* card = panels ? at(&panels->gameObject(), {1, 0}) : nullptr) {
        setText(at(card, {0}), verdictFor(points));
        showStars(at(card, {3}), stars);
        int matched = 0;
        eng::GameObject* slots = at(card, {4});
        // The index ties each target to its chip, so an unset target leaves its chip untouched and
        // still counts in the "of" total. The headline and stars follow pointCount, while this
        // loop makes its own count for the line of text.
        for (std::size_t i = 0; i < score->targetSkinies.size(); ++i) {
            const eng::GameObject* target = score->targetSkinies[i].get();
            if (!target) continue;
            // Worn means an active item with the same name, not the same object. With no outfit
            // every target counts as missed.
            bool worn = outfit &&
                std::any_of(outfit->activeDress.begin(), outfit->activeDress.end(),
                            [&](const auto& item) { return item && item->name() == target->name(); });
            matched += worn ? 1 : 0;
            eng::GameObject* chip = slots ? slots->child(i) : nullptr;
            if (auto* back = chip ? chip->getComponent<eng::Image>() : nullptr) back->color = worn ? kMatched : kMissed;
            if (eng::GameObject* label = at(chip, {0})) {
                setText(label, std::string(worn ? "+ " : "x ") + std::string(slotWord(target->name())));
                if (auto* text = label->getComponent<eng::Text>()) text->color = worn ? kMatchedInk : kMissedInk;
            }
        }
        int of = static_cast<int>(score->targetSkinies.size());
        setText(at(card, {1}),
                matched == of ? std::string("Every item matches the target look")
                              : std::to_string(matched) + " of " + std::to_string(of) + " items match the target look");
    }

    auto& prefs = world().prefs();
    std::string key = bestStarsKey(world().activeBuildIndex());
    // The best only ever rises: two stars after a stored three change nothing.
    if (stars > prefs.getInt(key, 0)) prefs.setInt(key, stars);
    int run = hearts ? std::max(0, hearts->heartCount) : 0;
    int total = std::clamp(prefs.getInt(kHeartTotalKey, 0), 0, kMaxHeartTotal);
    // Compares with the room left instead of adding first, so a huge run can't overflow the int.
    // With 999990 stored and a run of 20, 20 is more than the 9 left and the total becomes 999999.
    prefs.setInt(kHeartTotalKey, run > kMaxHeartTotal - total ? kMaxHeartTotal : total + run);
}
