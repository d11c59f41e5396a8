// The line the autoplay bot means to run: where the character's centre must be along the
// track, planned once per level from the boxes the bot has seen. A gate of the target look is
// held straight through; a row of saws and walls gets the free lane nearest the gates before
// and after it, entered well before the row so a moving saw's path is crossed in time; between
// holds the line goes straight, so it never cuts back through a row it has just left. Hearts
// are picked up where a lane to them is free and near enough.
#pragma once
#include <vector>

namespace app {

// A collider in track terms: distance along the track d0..d1, sideways x0..x1.
struct TrackBox {
    enum Kind { avoid, wanted, bonus }; // wanted: a gate of the target look; bonus: a heart
    float d0, d1, x0, x1;
    Kind kind;
};

struct Hold {
    float d0, d1, x; // the centre stays at x from d0 to d1
};

struct LineLimits {
    float lo = -2.5f, hi = 2.5f;               // the steering's reach for the centre
    float halfWidth = 0.4f, halfDepth = 0.25f; // the character's collider
    float margin = 0.15f;                      // kept from every collider
    float hold = 1.0f;                         // a lane is held this far before and after a row
    float maxSlope = 0.6f;                     // sideways per forward unit the finger can keep up with, for a detour
};

// Holds in order of distance. A row that leaves no lane gets the least-bad one (the centre).
std::vector<Hold> planLine(const std::vector<TrackBox>& boxes, const LineLimits& limits);

// Whether the line touches a box it should keep clear of, or misses a wanted gate.
bool lineFails(const std::vector<Hold>& holds, const std::vector<TrackBox>& boxes, const LineLimits& limits);

// The planned sideways place at a distance: held inside a hold, straight lines between, eased
// in from the middle before the first one.
float lineAt(const std::vector<Hold>& holds, float d);

} // namespace app
