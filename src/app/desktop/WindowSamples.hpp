// The window's samples per pixel when the command line does not choose: asks the driver and the
// screen (GLFW initialised, no window yet). Shared by the window and its render benchmark.
#pragma once

namespace app {

// Sets the hints of an OpenGL ES 3 context over EGL, the window's and its probe's.
void contextHints();

int probeDefaultSamples();

} // namespace app
