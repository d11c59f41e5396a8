// Level 1's proof run heard through OpenAL Soft's loopback device, one game frame of samples
// after each frame: every gate and heart (and the death script's saw hit) sounds within 50 ms
// of its frame and nothing else does while the music is silenced; the music plays while she
// runs and is gone past the finish; the sound switch off keeps the whole run silent; two runs
// give the same samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "feedback/RunSounds.hpp"
#include "platform/Audio.hpp"
#include "platform/InputScript.hpp"
#include "platform/KeyValueStore.hpp"
#include "player/PlayerManager.hpp"
#include "player/PlayerStateControl.hpp"
#include "support/ReadFile.hpp"
#include "support/TestWorld.hpp"
#include "track/ObstacleController.hpp"

namespace {

const std::string kAssets = RUNNER_SOURCE_DIR "/assets";
constexpr int kRate = 48000;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWindow = 3;          // frames either side of an event: 50 ms at 60 frames a second
constexpr double kLoud = 0.006;     // RMS (full scale 1) that a clip reaches near its start
constexpr double kSilent = 3e-5;    // RMS of a frame with nothing playing (below 16-bit's step)
constexpr int kLongestClip = 75;    // frames: the fanfare and the death fade out within this
constexpr int kPressBeforeEnd = 30; // the proof run presses NEXT LEVEL this many frames before its end

using testing_support::readFile;

struct Heard {
    std::vector<double> rms; // per game frame
    std::vector<int> events; // frames of gates, hearts and hits
    int tap = -1, victory = -1, finish = -1, death = -1;
    std::uint64_t hash = 1469598103934665603ull;
};

// Plays a script in the shipped game with a loopback device and listens to every frame.
Heard listen(const std::string& script, bool soundOn = true, bool quietMusic = false) {
    testing_support::TestWorld game;
    auto& w = game.world;
    w.setPrefs(std::make_unique<eng::MemoryKeyValueStore>());
    w.prefs().setInt("kacincilevel", 1);
    if (!soundOn) w.prefs().setInt("soundOn", 0);
    std::string error;
    auto device = eng::AudioDevice::openLoopback(kRate, &error);
    EXPECT_TRUE(device) << error;
    w.service<eng::Audio>()->attach(std::move(device));
    EXPECT_TRUE(w.loadBuildList(kAssets + "/build.json", &error) && game.loadBuildIndex(0)) << error;

    std::string text = readFile(kAssets + "/autoplay/" + script);
    auto input = eng::InputScript::parse(text, &error);
    EXPECT_TRUE(input) << error;
    const int end = std::atoi(text.c_str() + text.rfind("# end ") + 6);

    Heard h;
    std::vector<float> samples;
    std::size_t seenLines = 0;
    int hearts = 0;
    double clock = 0.0;
    long long rendered = 0;
    float dt = kDt;
    for (int f = 0; f < end && input; ++f) {
        dt = input->feed(static_cast<std::uint64_t>(f), w.input(), dt);
        w.frame(dt);
        // Exactly the samples of this frame's real time, carried over in whole samples.
        clock += dt;
        const long long upTo = std::llround(clock * kRate);
        samples.assign(static_cast<std::size_t>(upTo - rendered) * 2, 0.0f);
        rendered = upTo;
        w.service<eng::Audio>()->device()->render(samples);
        double sum = 0.0;
        for (float s : samples) {
            sum += double(s) * double(s);
            std::uint32_t bits;
            std::memcpy(&bits, &s, sizeof bits);
            h.hash = (h.hash ^ bits) * 1099511628211ull;
        }
        h.rms.push_back(samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size())));

        if (quietMusic)
            if (auto* managers = w.find("Managers"))
                if (auto* run = managers->getComponent<RunSounds>()) run->musicVolume = 0.0f;
        const auto& lines = w.log().lines();
        for (; seenLines < lines.size(); ++seenLines)
            if (lines[seenLines].rfind("gate contac to", 0) == 0)
                h.events.push_back(f);
            else if (lines[seenLines] == "finish contac to" && f > h.victory && h.victory >= 0)
                h.finish = f; // the second one: the last trigger, where the fanfare plays
        if (auto* player = PlayerStateControl::Instance.get()) {
            int now = player->gameObject().getComponent<ObstacleController>()->heartCount;
            if (now > hearts) h.events.push_back(f);
            hearts = now;
        }
        if (auto* flags = PlayerManager::Instance.get()) {
            if (flags->gameStart && h.tap < 0) h.tap = f;
            if (flags->victory && h.victory < 0) h.victory = f;
            if (flags->death && h.death < 0) {
                h.death = f;
                h.events.push_back(f); // the hit that ends the run
            }
        }
    }
    return h;
}

double loudestNear(const Heard& h, int frame) {
    double m = 0.0;
    for (int f = std::max(frame - kWindow, 0); f <= frame + kWindow && f < static_cast<int>(h.rms.size()); ++f)
        m = std::max(m, h.rms[static_cast<std::size_t>(f)]);
    return m;
}

bool nearAnEvent(const Heard& h, int frame, int after) {
    for (int e : h.events)
        if (frame >= e - kWindow && frame <= e + after) return true;
    return false;
}

TEST(RunAudio, EveryGateAndHeartSoundsAtItsFrameAndNothingElseDoes) {
    Heard h = listen("level1.txt", true, true);
    ASSERT_GE(h.events.size(), 8u) << "the proof run passes gates and picks up hearts";
    ASSERT_GT(h.tap, 0);
    ASSERT_GT(h.victory, h.tap);
    for (int e : h.events) EXPECT_GT(loudestNear(h, e), kLoud) << "silent around frame " << e;
    // With the music at zero, a frame far from every event, the tap and the finish is silent.
    for (int f = h.tap + kLongestClip; f < h.victory; ++f)
        if (!nearAnEvent(h, f, kLongestClip / 2)) { EXPECT_LT(h.rms[static_cast<std::size_t>(f)], kSilent) << f; }
}

TEST(RunAudio, TheSawHitOfTheDeathScriptSounds) {
    Heard h = listen("level1-death.txt", true, true);
    ASSERT_GT(h.death, 0);
    EXPECT_GT(loudestNear(h, h.death), kLoud);
}

TEST(RunAudio, MusicPlaysWhileRunningAndIsGoneAtTheFinish) {
    Heard h = listen("level1.txt");
    ASSERT_GT(h.victory, h.tap);
    // Every quarter second between the tap and the finish start has sound in it.
    for (int f = h.tap + 2; f + 15 < h.victory; f += 15) {
        double loudest = 0.0;
        for (int g = f; g < f + 15; ++g) loudest = std::max(loudest, h.rms[static_cast<std::size_t>(g)]);
        EXPECT_GT(loudest, kLoud) << "no music near frame " << f;
    }
    // Past the finish fanfare, before the next-level press, nothing plays.
    ASSERT_GT(h.finish, h.victory);
    EXPECT_GT(loudestNear(h, h.finish), kLoud) << "the fanfare";
    const int quietFrom = h.finish + kLongestClip + 5, press = static_cast<int>(h.rms.size()) - kPressBeforeEnd;
    ASSERT_LT(quietFrom + 10, press);
    for (int f = quietFrom; f < press; ++f) EXPECT_LT(h.rms[static_cast<std::size_t>(f)], kSilent) << f;
}

TEST(RunAudio, TheSoundSwitchOffKeepsTheRunSilent) {
    Heard h = listen("level1.txt", false);
    double loudest = 0.0;
    for (std::size_t f = 0; f < h.rms.size(); ++f) { loudest = std::max(loudest, h.rms[f]); }
    EXPECT_EQ(loudest, 0.0);
}

TEST(RunAudio, TheSameRunGivesTheSameSamples) { EXPECT_EQ(listen("level1.txt").hash, listen("level1.txt").hash); }

} // namespace
