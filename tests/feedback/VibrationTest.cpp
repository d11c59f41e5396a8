// The phone's buzz on the run's events, through a recording motor: the proof run of level 1
// pulses at each of its four gates and gives the perfect-look pattern at the finish; the death
// script pulses longer at the saw; with the vibration switch off nothing buzzes. The switches
// flip and keep their state in the store, and show it on their labels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "feedback/SoundSwitch.hpp"
#include "platform/Audio.hpp"
#include "platform/Button.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Vibration.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
using Buzzes = std::vector<std::vector<int>>;

// Returns each pattern handed to the motor, in call order, for one script played in a fresh world.
// With vibrationOn true the key is left unset, so that run also relies on a missing key counting
// as on.
Buzzes buzzesOf(const std::string& script, bool vibrationOn) {
    testing_support::TestWorld game;
    auto& w = game.world;
    w.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    w.prefs().setInt("kacincilevel", 1);
    if (!vibrationOn) w.prefs().setInt("vibrationOn", 0);
    Buzzes buzzes;
    // The span only views the caller's numbers, so each pattern is copied into its own vector
    // before the call returns.
    w.service<eng::Vibration>()->setMotor([&](std::span<const int> p) { buzzes.emplace_back(p.begin(), p.end()); });
    std::string error;
    EXPECT_TRUE(w.loadBuildList(kAssets + "/build.json", &error) && game.loadBuildIndex(0)) << error;
    std::ifstream in(kAssets + "/autoplay/" + script);
    std::stringstream text;
    text << in.rdbuf();
    auto input = eng::InputScript::parse(text.str(), &error);
    EXPECT_TRUE(input) << error;
    // The 6 skips the characters of "# end ", and atoi stops at the first non-digit, so a last
    // marker "# end 900" would give 900 frames.
    const int end = std::atoi(text.str().c_str() + text.str().rfind("# end ") + 6);
    float dt = 1.0f / 60.0f;
    // EXPECT_TRUE lets the function carry on after a failed parse, so the loop tests input itself
    // before using it.
    for (int f = 0; f < end && input; ++f) {
        // Input goes in before the frame that should see it, and the step returned is passed back
        // in on the next turn.
        dt = input->feed(static_cast<std::uint64_t>(f), w.input(), dt);
        w.frame(dt);
    }
    return buzzes;
}

TEST(Vibration, TheRunsEventsBuzzUnlessTheSwitchIsOff) {
    // Whole lists are compared, so an extra, missing or misplaced pulse fails as well as a wrong
    // length.
    EXPECT_EQ(buzzesOf("level1.txt", true), (Buzzes{{25}, {25}, {25}, {25}, {60, 50, 60, 50, 180}}));
    EXPECT_EQ(buzzesOf("level1-death.txt", true), (Buzzes{{90}}));
    // This is the script that gave five patterns above, so the empty list comes from the switch.
    EXPECT_EQ(buzzesOf("level1.txt", false), Buzzes{});
}

TEST(SoundSwitch, ToggleFlipsStoresAndShowsTheSetting) {
    testing_support::TestWorld game;
    game.world.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    // Label has no text of its own here, so what it shows comes from the switch. Buzz has no
    // label, so its Toggle must work without one.
    ASSERT_TRUE(game.load(R"({"objects": [
        {"name": "Sound", "components": [{"class": "SoundSwitch", "label": "Label"}],
         "children": [{"name": "Label", "id": "Label", "components": [{"class": "Text"}]}]},
        {"name": "Buzz", "components": [{"class": "SoundSwitch", "vibration": true, "onText": "BUZZ ON",
                                          "offText": "BUZZ OFF"}]}]})"))
        << (game.errors.empty() ? "" : game.errors[0]);
    auto& audio = *game.world.service<eng::Audio>();
    auto& motor = *game.world.service<eng::Vibration>();
    auto* sound = game.find("Sound")->getComponent<SoundSwitch>();
    auto* buzz = game.find("Buzz")->getComponent<SoundSwitch>();
    auto* label = game.at("Sound/Label")->getComponent<eng::Text>();
    EXPECT_FALSE(audio.muted());
    EXPECT_EQ(label->text(), "SOUND ON");

    sound->Toggle();
    EXPECT_TRUE(audio.muted());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(game.world.prefs().getInt("soundOn", -1), 0);
    EXPECT_EQ(label->text(), "SOUND OFF");
    EXPECT_TRUE(motor.enabled()) << "the sound switch leaves the vibration alone";

    buzz->Toggle();
    EXPECT_FALSE(motor.enabled());
    EXPECT_EQ(game.world.prefs().getInt("vibrationOn", -1), 0);
    sound->Toggle();
    buzz->Toggle();
    EXPECT_FALSE(audio.muted());
    EXPECT_TRUE(motor.enabled());
    // Switching back on writes 1; removing the key would give -1 here.
    EXPECT_EQ(game.world.prefs().getInt("soundOn", -1), 1);
    EXPECT_EQ(label->text(), "SOUND ON");
}

} // namespace
