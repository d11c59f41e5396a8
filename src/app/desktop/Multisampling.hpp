// How many samples per pixel the window asks for when the command line does not say.
#pragma once
#include <string_view>

namespace app {

// Multisampling costs most where it helps least: a software renderer pays for every sample on
// the CPU (about half a level's frame), and on a dense screen (content scale 1.5 and up) the
// pixels are too small for the edges to show. Elsewhere 4 samples.
int defaultSamples(std::string_view glRenderer, float contentScale);

} // namespace app
