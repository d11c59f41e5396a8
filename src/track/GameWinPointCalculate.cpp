// Finish scoring: the match count and the three labels it shows.
#include "track/GameWinPointCalculate.hpp"

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"
#include "platform/Singleton.hpp"
#include "player/PlayerDressController.hpp"

namespace {
// Matched by equality in writeLabels: a count of 4 shows 10, 10, 10, while 5 follows the general
// rule and shows 11, 9, 10.
constexpr int kFullOutfit = 4;
}

void GameWinPointCalculate::fields(eng::FieldVisitor& f) {
    f("targetSkinies", targetSkinies);
    f("winPointCalculate", winPointCalculate);
    f("textOne", textOne);
    f("textTwo", textTwo);
    f("textTree", textTree);
    f("pointCount", pointCount);
}

void GameWinPointCalculate::created() { eng::claimSingleton(*this, Instance); }

void GameWinPointCalculate::checkScene(eng::SceneCheck& check) const {
    if (!textOne) check.fail("needs textOne");
    if (!textTwo) check.fail("needs textTwo");
    if (!textTree) check.fail("needs textTree");
    // An empty entry is reported with its index here, because countMatches skips it silently.
    for (std::size_t i = 0; i < targetSkinies.size(); ++i)
        if (!targetSkinies[i]) check.fail("targetSkinies[" + std::to_string(i) + "] is empty");
}

// The order matters: counting first lets the labels show the new total in the same step, and
// clearing the flag afterwards makes one request count once. The labels are written even without a
// request, so a pointCount loaded with the scene shows too.
void GameWinPointCalculate::fixedStep() {
    if (winPointCalculate) countMatches();
    writeLabels();
    winPointCalculate = false;
}

// Adds to pointCount without resetting it, so a later request builds on the earlier total. Two
// targets sharing one worn item's name add 2.
void GameWinPointCalculate::countMatches() {
    // Without an outfit controller nothing is worn, so nothing matches.
    const PlayerDressController* outfit = PlayerDressController::Instance.get();
    if (!outfit) return;
    for (const auto& target : targetSkinies) {
        const eng::GameObject* wanted = target.get();
        if (!wanted) continue;
        // The bound is tested before the increment, so the count stops at the int maximum instead
        // of overflowing.
        for (const auto& worn : outfit->activeDress)
            if (const eng::GameObject* item = worn.get();
                item && item->name() == wanted->name() && pointCount < std::numeric_limits<int>::max())
                ++pointCount;
    }
}

// A count of zero or below leaves all three labels at 1. Otherwise they sit around twice the
// count: 3 matches give 7, 5 and 6.
void GameWinPointCalculate::writeLabels() {
    const int p = pointCount;
    int one = 1, two = 1, three = 1;
    if (p == kFullOutfit) {
        one = two = three = 10;
    } else if (p > 0) {
        // In 64 bits and clamped: a count loaded near the int maximum must not overflow.
        const auto clamp = [](long long v) { return static_cast<int>(std::min<long long>(v, INT_MAX)); };
        const long long twice = 2LL * p;
        one = clamp(twice + 1);
        two = clamp(twice - 1);
        three = clamp(twice);
    }
    if (auto* t = textOne.get()) t->setText(std::to_string(one));
    if (auto* t = textTwo.get()) t->setText(std::to_string(two));
    if (auto* t = textTree.get()) t->setText(std::to_string(three));
}
