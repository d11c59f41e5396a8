// Confetti over the podium of level 1: the proof run (every item of the target look) sets off
// every burst once the judges have counted; a run with one item missed and the death script
// set off none.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/ParticleEffect.hpp"
#include "player/PlayerManager.hpp"
#include "support/ReadFile.hpp"
#include "support/TestWorld.hpp"
#include "track/GameWinPointCalculate.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";

struct Seen {
    int bursts = 0;        // bursts in the level
    int played = 0;        // bursts that played
    bool early = false;    // one played before the count
    bool finished = false; // the run reached the count
};

// missOne: the judges look for the floor in place of the hair, so the look misses one item.
Seen play(const std::string& script, bool missOne) {
    testing_support::TestWorld game;
    auto& w = game.world;
    w.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    w.prefs().setInt("kacincilevel", 1);
    std::string error;
    Seen seen;
    if (!w.loadBuildList(kAssets + "/build.json", &error) || !game.loadBuildIndex(0)) return seen;
    std::string text = testing_support::readFile(kAssets + "/autoplay/" + script);
    auto input = eng::InputScript::parse(text, &error);
    if (!input) return seen;
    const int end = std::atoi(text.c_str() + text.rfind("# end ") + 6);
    float dt = 1.0f / 60.0f;
    bool swapped = false;
    for (int f = 0; f < end; ++f) {
        dt = input->feed(static_cast<std::uint64_t>(f), w.input(), dt);
        w.frame(dt);
        auto* points = GameWinPointCalculate::Instance.get();
        if (missOne && !swapped && points && !points->targetSkinies.empty()) {
            eng::GameObject* other = game.find("Floor");
            if (other) points->targetSkinies[1] = other->ref();
            swapped = other != nullptr;
        }
        const auto* flags = PlayerManager::Instance.get();
        bool counted = flags && flags->victory && points && !points->winPointCalculate;
        if (!game.find("Confetti")) continue;
        seen.bursts = 0;
        int played = 0;
        for (std::size_t i = 0; i < game.find("Confetti")->childCount(); ++i)
            if (auto* fx = game.find("Confetti")->child(i)->getComponent<eng::ParticleEffect>()) {
                ++seen.bursts;
                played += fx->playCount() > 0 ? 1 : 0;
            }
        if (played > 0 && !counted) seen.early = true;
        seen.played = std::max(seen.played, played); // the script ends on the next level
        seen.finished = seen.finished || counted;
    }
    return seen;
}

TEST(PerfectConfetti, OnlyAPerfectLookSetsOffTheConfetti) {
    Seen perfect = play("level1.txt", false);
    EXPECT_TRUE(perfect.finished);
    EXPECT_GE(perfect.bursts, 3);
    EXPECT_EQ(perfect.played, perfect.bursts);
    EXPECT_FALSE(perfect.early) << "not before the judges have counted";

    Seen missed = play("level1.txt", true);
    EXPECT_TRUE(missed.finished);
    EXPECT_EQ(missed.played, 0);

    Seen death = play("level1-death.txt", false);
    EXPECT_FALSE(death.finished);
    EXPECT_EQ(death.played, 0);
}

} // namespace
