// The overlay's shaders. Every shape is drawn from signed distances, so panels, hearts and the
// hand need no picture files and stay sharp at any size. A software renderer runs every branch
// of a shader for every pixel, so the common quads (text, rectangles, rounded panels, circles,
// rings) have a shader of their own with no branches and the figures (heart, hand, star) another.
#pragma once
#include <string>

namespace render {

extern const char* const kOverlayVertex;
// Without figures: text, rectangles, rounded rectangles, circles and rings; with them every shape.
std::string overlayFragment(bool figures);

} // namespace render
