// Scripted input for the headless runner and tests: one event a line, '#' starts a comment.
//   <frame> down <x> <y> | <frame> move <x> <y> | <frame> up | <frame> cancel | <frame> keyup <name>
//   <frame> dt <seconds>     real delta from that frame on (so recorded runs replay exactly)
//   0 seed <n>               the engine clock's seed of a recorded run
//   <frame> screen <w> <h>   the screen size in pixels from that frame on (a resized window)
// Pixels have their origin at the bottom left.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AssetSource.hpp"
#include "platform/Input.hpp"

namespace eng {

class InputScript {
public:
    // Parses script text; on error returns nullopt and sets error to "line N: ...".
    static std::optional<InputScript> parse(const std::string& text, std::string* error);
    // Read through source (files when none is given).
    static std::optional<InputScript> load(const std::string& file, std::string* error, const AssetSource& source = {});

    // Queues the events of this frame into input; returns the real delta to use for it.
    // Positions are multiplied by scale (a script written for another screen size).
    float feed(std::uint64_t frame, Input& input, float currentDelta, Vec2 scale = Vec2(1.0f));
    // The recorded seed and first screen size, when the script gives them.
    std::optional<std::uint64_t> seed() const { return seed_; }
    std::optional<Vec2> screen() const { return screen_; }

private:
    struct Line {
        std::uint64_t frame;
        bool isDelta;
        bool isScreen;
        float delta;
        InputEvent event;
    };
    std::vector<Line> lines_; // sorted by frame, file order within a frame
    std::size_t next_ = 0;
    std::optional<std::uint64_t> seed_;
    std::optional<Vec2> screen_;
};

} // namespace eng
