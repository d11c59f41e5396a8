// The side-by-side benchmark scene: the small C library's runner-like scene (peer-bench's
// README) written as our scene, so both engines draw the same thing at the same moments.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/World.hpp"

namespace render_bench {

// The scene's objects: a ground plane 8 x 600, 300 boxes (gates, walls, saws) in three lanes,
// 60 spheres, a player box, a camera, and an overlay of three translucent rectangles and a
// "Score N" text. Without 3D objects (only the camera and overlay) when empty.
nlohmann::json benchSceneObjects(bool empty);

// Moves the player 0.5 units along +z a frame and the camera with it, and writes the score.
void advanceBenchScene(eng::World& world, int frame);

} // namespace render_bench
