// Round blob shadows on the ground, one per thing rather than one per mesh. Her body and
// clothes, a gate's posts and display are a dozen meshes each standing over nearly the same
// spot; a blob each would stack their alpha to black. A blob that lies mostly within one of the
// last few queued joins it (the two become the smallest circle round both), as long as the
// result stays the size of one thing.
#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct ShadowBlob {
    glm::vec2 centre; // on the ground: world x and z
    float radius;
};

// How far back a new blob looks for one to join: the meshes of one thing are queued together.
inline constexpr std::size_t kShadowJoinLookBack = 4;
// Blobs grow by joining up to this radius (world units): a gate, a person, a lamp post.
inline constexpr float kShadowThingRadius = 1.5f;

// Queues a blob, joining it to a recent one where they are parts of one thing.
void addShadowBlob(std::vector<ShadowBlob>& blobs, ShadowBlob blob);

} // namespace render
