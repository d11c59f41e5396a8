// Playing sound allocates nothing: a game frame that starts 32 sounds and mixes one frame of
// them through the loopback device makes no call to malloc, once the voices exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc/MallocCount.hpp"
#include "platform/Audio.hpp"
#include "platform/SoundPlayer.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr int kSounds = 32;
constexpr int kRate = 48000;

TEST(AudioAllocation, AFrameWith32SoundsAllocatesNothing) {
    testing_support::TestWorld game;
    auto& audio = *game.world.service<eng::Audio>();
    std::string error;
    auto device = eng::AudioDevice::openLoopback(kRate, &error);
    ASSERT_TRUE(device) << error;
    audio.attach(std::move(device));
    audio.addClip(
        "tone", [] { return std::vector<float>(22050, 0.25f); }, 22050, kSounds);
    ASSERT_TRUE(game.load(R"({"objects": [{"name": "Owner", "components": [{"class": "SoundPlayer"}]}]})"));
    eng::Component& owner = *game.find("Owner")->getComponent<eng::SoundPlayer>();
    std::vector<float> samples(static_cast<std::size_t>(kRate / 60) * 2);

    auto frame = [&](bool looped) {
        for (int i = 0; i < kSounds; ++i) looped ? audio.loop("tone", 0.5f, owner) : audio.play("tone", 0.5f);
        game.world.frame(1.0f / 60.0f);
        audio.device()->render(samples);
    };
    for (int i = 0; i < 5; ++i) frame(i % 2 == 0); // voices, mixer buffers and the world's lists grow here

    alloc_test::startCounting();
    samples.reserve(samples.capacity() + 1); // a real allocation: the counter sees malloc
    ASSERT_GT(alloc_test::stopCounting(), 0u);

    for (bool looped : {false, true}) {
        alloc_test::startCounting();
        for (int i = 0; i < 10; ++i) frame(looped);
        EXPECT_EQ(alloc_test::stopCounting(), 0u) << (looped ? "looped" : "once");
        float loudest = 0.0f;
        for (float s : samples) loudest = std::max(loudest, std::abs(s));
        EXPECT_GT(loudest, 0.1f) << "the sounds are heard";
    }
}

} // namespace
