// A bot that plays the levels like a player: it holds a finger on the screen and steers toward
// the gate of each item of the target look and around saws and walls, judging only by where
// the track objects stand, and taps the next-level (or return) button when it appears.
#pragma once
#include <string>
#include <vector>

#include "app/autoplay/AutoplayLine.hpp"
#include "platform/SplineFollower.hpp"
#include "platform/World.hpp"

namespace app {

class AutoplayBot {
public:
    // Queues this frame's pointer events into the world's input, before the frame runs.
    void step(eng::World& world);
    // Lines to print: each finished level's labels ("autoplay: level 1: 10 10 10").
    std::vector<std::string> takeReports() { return std::move(reports_); }
    int levelsFinished() const { return finished_; }

private:
    // Plans the level's line from what stands on the track; false while the level is not set up.
    bool lookAtLevel(eng::World& world);

    int scene_ = -1;
    bool held_ = false;
    bool releaseNext_ = false;
    bool reported_ = false;
    int waitFrames_ = 0;
    float pointerX_ = 0.0f, pointerY_ = 0.0f;
    int finished_ = 0;
    bool planned_ = false;
    std::vector<Hold> line_;
    eng::Ref<eng::SplineFollower> follower_;
    std::vector<std::string> reports_;
};

} // namespace app
