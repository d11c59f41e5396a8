// What the page around the game needs to know each frame: whether a run is going (the screen
// is kept on) and whether the level panel waits for the tap (the page shows its reset link).
#pragma once
#include "platform/World.hpp"

namespace app {

struct PageState {
    bool running = false;
    bool levelPanel = false;
    bool operator==(const PageState&) const = default;
};

PageState pageState(eng::World& world);

} // namespace app
