// Finish scoring: the labels for every kind of count, counting name matches once when asked
// (duplicates count twice, names compare exactly), and the scene contract.
#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

#include "platform/Text.hpp"
#include "player/OutfitScene.hpp"
#include "track/GameWinPointCalculate.hpp"

using namespace outfit_test;

namespace {

using Labels = std::vector<std::string>;

// Target items named as given (ids t0, t1, ...), three labels and the scorer.
json scoringObjects(const std::vector<std::string>& targetNames, int pointCount = 0) {
    // Targets are referred to by id, and the ids are numbered, so two targets with the same name
    // stay two separate references.
    json targets = json::array(), refs = json::array();
    for (std::size_t i = 0; i < targetNames.size(); ++i) {
        targets.push_back({{"name", targetNames[i]}, {"id", "t" + std::to_string(i)}});
        refs.push_back("t" + std::to_string(i));
    }
    // The ids must match textOne, textTwo and textTree below, and the names must match the paths
    // that labels() looks up.
    json labels = json::array();
    for (const char* id : {"one", "two", "tree"})
        labels.push_back(
            {{"name", std::string("Label-") + id}, {"id", id}, {"components", json::array({{{"class", "TextMesh"}}})}});
    // Score has to stay third, with the scorer as its first component, because the contract test
    // edits it by those indices.
    return json::array({
        {{"name", "Target"}, {"children", targets}},
        {{"name", "Labels"}, {"children", labels}},
        {{"name", "Score"},
         {"components",
          json::array({{{"class", "GameWinPointCalculate"},
                        {"targetSkinies", refs},
                        {"textOne", "one"},
                        {"textTwo", "two"},
                        {"textTree", "tree"},
                        {"pointCount", pointCount}}})}},
    });
}

// Gives the texts in the order textOne, textTwo, textTree, which is the order of the expected
// labels in the tables. Call it only once the scene has loaded, since each lookup is dereferenced
// at once.
Labels labels(testing_support::TestWorld& w) {
    Labels out;
    for (const char* id : {"one", "two", "tree"})
        out.push_back(w.at(std::string("Labels/Label-") + id)->getComponent<eng::TextMesh>()->text());
    return out;
}

// Scores the worn items (holder items by name) against the targets at the next fixed step.
struct Scored {
    // pointCount after the step, or -99 when the scene did not load, a value that no case expects.
    int points;
    Labels shown;
};
// The world lives only for this call, so the results go back as copies. The scorer starts from 0,
// which makes points the number of matches alone.
Scored score(const std::vector<std::string>& targets, const std::vector<std::string>& worn) {
    OutfitWorld w(scoringObjects(targets));
    EXPECT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // EXPECT_TRUE records a failure but goes on, so this return keeps the lines below from using a
    // scene that is not there. An ASSERT would not compile in a function that returns a value.
    if (!w.loaded) return {-99, {}};
    // Stored items get no steps, so the list stays as set here.
    for (const auto& name : worn) w.outfit().activeDress.push_back(w.at("Player/Outfit/" + name)->ref());
    GameWinPointCalculate::Instance->winPointCalculate = true;
    w.steps(1);
    // The step that serves the request also has to clear it, or the next step would count the same
    // outfit again.
    EXPECT_FALSE(GameWinPointCalculate::Instance->winPointCalculate);
    return {GameWinPointCalculate::Instance->pointCount, labels(w)};
}

} // namespace

// The count comes from the scene and winPointCalculate stays unset, so this checks the labels
// apart from the matching, with no targets or outfit at all.
TEST(GameWinPointCalculate, LabelsFollowThePointCount) {
    struct Case {
        int points;
        Labels shown;
    };
    // A positive count n shows 2n + 1, 2n - 1 and 2n, so 3 gives 7, 5 and 6. The exception is 4,
    // with 10 on each label; at 5 the rule holds again with 11, 9 and 10. Zero and below show 1
    // throughout.
    const Case cases[] = {
        {-2, {"1", "1", "1"}}, {0, {"1", "1", "1"}},    {1, {"3", "1", "2"}},   {2, {"5", "3", "4"}},
        {3, {"7", "5", "6"}},  {4, {"10", "10", "10"}}, {5, {"11", "9", "10"}}, {8, {"17", "15", "16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        testing_support::TestWorld w;
        ASSERT_TRUE(w.load(json{{"objects", scoringObjects({}, c.points)}}.dump()))
            << (w.errors.empty() ? "" : w.errors[0]);
        w.steps(1);
        EXPECT_EQ(labels(w), c.shown);
        EXPECT_EQ(GameWinPointCalculate::Instance->pointCount, c.points);
    }
}

TEST(GameWinPointCalculate, CountsNameMatchesOnceWhenAsked) {
    struct Case {
        const char* what;
        std::vector<std::string> targets;
        std::vector<std::string> worn;
        int points;
        Labels shown;
    };
    // The worn list of the full outfit is in the reverse order of its targets, so order must not
    // matter. Points are counted per target, not per worn item: one c2Dress worn against two
    // targets of that name gives 2. A capital letter or a trailing space is enough to prevent a
    // match.
    const Case cases[] = {
        {"no targets", {}, {"c1Dress", "c2Hair"}, 0, {"1", "1", "1"}},
        {"nothing worn", {"c1Dress", "c2Hair"}, {}, 0, {"1", "1", "1"}},
        {"one match", {"c1Dress", "c2Hair"}, {"c1Dress", "c3Hair"}, 1, {"3", "1", "2"}},
        {"full outfit",
         {"c1Dress", "c2Hair", "c3Shose", "c1Skirt"},
         {"c1Skirt", "c3Shose", "c2Hair", "c1Dress"},
         4,
         {"10", "10", "10"}},
        {"a name twice among the targets", {"c2Dress", "c2Dress"}, {"c2Dress"}, 2, {"5", "3", "4"}},
        {"names compare exactly", {"C1Dress", "c1Dress "}, {"c1Dress"}, 0, {"1", "1", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scored s = score(c.targets, c.worn);
        EXPECT_EQ(s.points, c.points);
        EXPECT_EQ(s.shown, c.shown);
    }
}

TEST(GameWinPointCalculate, CountsLoadedNearTheIntMaximumSaturateInsteadOfOverflowing) {
    const std::string max = std::to_string(INT_MAX);
    struct Case {
        int loaded;
        bool matchWorn;
        int points;
        Labels shown;
    };
    // INT_MAX / 2 is the largest count whose labels all fit: doubled it is INT_MAX - 1, and one
    // more is INT_MAX. From the next count up, each label is held at INT_MAX. The row with a worn
    // match checks that adding a point to INT_MAX leaves it there.
    const Case cases[] = {
        {INT_MAX, false, INT_MAX, {max, max, max}},
        {INT_MAX, true, INT_MAX, {max, max, max}},
        {INT_MAX / 2 + 1, false, INT_MAX / 2 + 1, {max, max, max}},
        {INT_MAX / 2, false, INT_MAX / 2, {max, std::to_string(INT_MAX - 2), std::to_string(INT_MAX - 1)}},
        {INT_MIN, false, INT_MIN, {"1", "1", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        OutfitWorld w(scoringObjects({"c1Dress"}, c.loaded));
        ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
        if (c.matchWorn) w.outfit().activeDress.push_back(w.at("Player/Outfit/c1Dress")->ref());
        GameWinPointCalculate::Instance->winPointCalculate = true;
        w.steps(1);
        EXPECT_EQ(GameWinPointCalculate::Instance->pointCount, c.points);
        EXPECT_EQ(labels(w), c.shown);
    }
}

TEST(GameWinPointCalculate, CountsOnlyInTheStepAfterTheRequestAndAddsWhenAskedAgain) {
    OutfitWorld w(scoringObjects({"c1Dress", "c2Hair"}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.outfit().activeDress.push_back(w.at("Player/Outfit/c1Dress")->ref());
    auto& scorer = *GameWinPointCalculate::Instance;
    w.steps(2);
    EXPECT_EQ(scorer.pointCount, 0) << "nothing counts before the finish asks";
    EXPECT_EQ(labels(w), (Labels{"1", "1", "1"}));
    scorer.winPointCalculate = true;
    // Three steps after one request still give one point, because the request is spent in the
    // first of them.
    w.steps(3);
    EXPECT_EQ(scorer.pointCount, 1);
    // A second request adds to the total and does not start again from 0: the same single match
    // makes 1 + 1 = 2, shown as 5, 3 and 4.
    scorer.winPointCalculate = true;
    w.steps(1);
    EXPECT_EQ(scorer.pointCount, 2);
    EXPECT_EQ(labels(w), (Labels{"5", "3", "4"}));
}

TEST(GameWinPointCalculate, SceneContractViolationsRejectTheScene) {
    // One edit removes a reference altogether and the other leaves an empty entry inside a list,
    // where the message must also give the index.
    const std::pair<const char*, std::function<void(json&)>> cases[] = {
        {"needs textTree", [](json& objects) { objects[2]["components"][0].erase("textTree"); }},
        {"targetSkinies[1] is empty", [](json& objects) { objects[2]["components"][0]["targetSkinies"][1] = nullptr; }},
    };
    for (const auto& [fragment, edit] : cases) {
        SCOPED_TRACE(fragment);
        json objects = scoringObjects({"c1Dress", "c2Hair"});
        edit(objects);
        testing_support::TestWorld w;
        EXPECT_FALSE(w.load(json{{"objects", objects}}.dump()));
        // Exactly one error is expected, so a single mistake in a scene must not set off further
        // messages.
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(fragment), std::string::npos) << w.errors[0];
    }
}
