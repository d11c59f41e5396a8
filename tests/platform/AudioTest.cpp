// The sound service on a loopback device: a loop sounds until stopped, or until its owner
// goes; muted, nothing sounds and a loop waits paused, sounding again when unmuted; a handle
// whose voice was reused no longer reaches it; without a device every call is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/SoundPlayer.hpp"
#include "support/TestWorld.hpp"

namespace {

class AudioTest : public ::testing::Test {
protected:
    testing_support::TestWorld game;
    eng::Audio& audio = *game.world.service<eng::Audio>();
    eng::Component* owner = nullptr;

    void SetUp() override {
        std::string error;
        auto device = eng::AudioDevice::openLoopback(48000, &error);
        ASSERT_TRUE(device) << error;
        audio.attach(std::move(device));
        audio.addClip(
            "tone", [] { return std::vector<float>(4800, 0.5f); }, 48000, 2);
        ASSERT_TRUE(game.load(R"({"objects": [{"name": "Owner", "components": [{"class": "SoundPlayer"}]}]})"));
        owner = game.find("Owner")->getComponent<eng::SoundPlayer>();
    }
    // The loudest sample of the next frame (1/60 s), after the world's frame.
    float frame() {
        game.world.frame(1.0f / 60.0f);
        std::vector<float> samples(800 * 2);
        audio.device()->render(samples);
        float m = 0.0f;
        for (float s : samples) m = std::max(m, std::abs(s));
        return m;
    }
};

TEST_F(AudioTest, ALoopSoundsUntilStoppedOrItsOwnerGoes) {
    auto loop = audio.loop("tone", 1.0f, *owner);
    for (int i = 0; i < 12; ++i) EXPECT_GT(frame(), 0.1f) << "past the clip's 0.1 s, frame " << i;
    audio.stop(loop);
    frame();
    EXPECT_EQ(frame(), 0.0f);
    EXPECT_FALSE(audio.playing(loop));

    loop = audio.loop("tone", 1.0f, *owner);
    EXPECT_GT(frame(), 0.1f);
    game.find("Owner")->setActive(false);
    frame();
    EXPECT_EQ(frame(), 0.0f);
    EXPECT_FALSE(audio.playing(loop));
}

TEST_F(AudioTest, MutedIsSilentAndStillAndUnmutingResumesTheLoop) {
    auto loop = audio.loop("tone", 1.0f, *owner);
    audio.play("tone");
    EXPECT_GT(frame(), 0.1f);
    audio.setMuted(true);
    frame();
    EXPECT_FALSE(audio.play("tone")) << "nothing new starts";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(), 0.0f);
    EXPECT_TRUE(audio.playing(loop)) << "the loop waits";
    audio.setMuted(false);
    EXPECT_GT(frame(), 0.1f);
}

TEST_F(AudioTest, AReusedVoiceIsOutOfReachOfItsOldHandle) {
    auto first = audio.play("tone");
    audio.play("tone");
    audio.play("tone"); // two voices: this one takes the first's
    EXPECT_FALSE(audio.playing(first));
    audio.setVolume(first, 0.0f); // reaches nothing
    audio.stop(first);
    EXPECT_GT(frame(), 0.1f);
    EXPECT_FALSE(audio.play("no such clip"));
}

TEST(AudioWithoutDevice, EveryCallIsSilent) {
    testing_support::TestWorld game;
    auto& audio = *game.world.service<eng::Audio>();
    bool made = false;
    audio.addClip(
        "tone",
        [&] {
            made = true;
            return std::vector<float>(10, 0.5f);
        },
        48000);
    EXPECT_FALSE(audio.play("tone"));
    audio.setMuted(true);
    audio.stopAll();
    EXPECT_FALSE(made) << "a silent world never makes its clips";
}

} // namespace
