// The words around the judges' numbers. At the finish, once the score is counted, it writes
// the next-level panel: a verdict that follows the score, one to three stars, and the four
// slots of the target look marked matched or missed; it keeps the level's best stars
// ("bestStarsN", 0..3) and adds the run's hearts to "heartTotal" (at most kMaxHeartTotal).
// Before the tap it shows both on the level panel.
#pragma once
#include <string>
#include <string_view>

#include "platform/Component.hpp"

class ObstacleController;

class ScoreVerdict final : public eng::Component {
    ENG_COMPONENT(ScoreVerdict)
public:
    static constexpr int kMaxHeartTotal = 999999;

    eng::Ref<ObstacleController> hearts; // the run's heart counter

    void fields(eng::FieldVisitor& f) override;
    void frame() override;

    // Stars for a score of this many matches out of four: 3 for all, 2 for two or three, else 1.
    static int starsFor(int points);
    // The panel's headline for this many matches.
    static std::string_view verdictFor(int points);
    // "DRESS", "HAIR", "SHOES", "SKIRT" or "SHORTS" from an item's name (its last word).
    static std::string_view slotWord(std::string_view itemName);
    static std::string bestStarsKey(int buildIndex) { return "bestStars" + std::to_string(buildIndex); }

private:
    void showOnLevelPanel();
    void scoreTheRun();

    bool scored_ = false;
    int shownStars_ = -1, shownHearts_ = -1;
};
