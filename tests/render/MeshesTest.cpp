// The primitive meshes' winding and detail levels: back faces are skipped when drawing, so every
// triangle of a closed mesh must turn counter-clockwise toward its outside.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Meshes.hpp"

namespace {

using render::Detail;
using render::MeshKind;

// Builds each mesh kind at each detail level and checks the raw vertices and indices, with no GL
// context. This test compares a triangle's winding with its normals, the next compares triangle
// counts and extents between levels, and the last pins how a level is chosen from a size in
// pixels. The loops rely on detail values running from the most triangles to the fewest.
TEST(Meshes, EveryTriangleFacesOutward) {
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k)
        for (int d = 0; d < render::kDetailCount; ++d) {
            auto kind = static_cast<MeshKind>(k);
            render::MeshData m = render::buildMesh(kind, static_cast<Detail>(d));
            // A vertex is six floats, position then normal, so index 2 has its position at 12 to
            // 14 and its normal at 15 to 17.
            auto at = [&](std::uint16_t i) {
                return glm::vec3(m.vertices[i * 6u], m.vertices[i * 6u + 1], m.vertices[i * 6u + 2]);
            };
            auto normal = [&](std::uint16_t i) {
                return glm::vec3(m.vertices[i * 6u + 3], m.vertices[i * 6u + 4], m.vertices[i * 6u + 5]);
            };
            int wrong = 0, counted = 0;
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
                // The cross product points to the side from which a, b, c run counter-clockwise,
                // so it must agree with the summed vertex normals.
                glm::vec3 face = glm::cross(at(b) - at(a), at(c) - at(a));
                if (glm::length(face) < 1e-7f) continue; // a pole's sliver
                ++counted;
                wrong += glm::dot(face, normal(a) + normal(b) + normal(c)) <= 0.0f;
            }
            EXPECT_GT(counted, 0);
            EXPECT_EQ(wrong, 0) << "kind " << k << " detail " << d << ": " << wrong << " of " << counted
                                << " triangles turn inward";
        }
}

// Each round kind must shrink strictly from one level to the next; SIZE_MAX lets the first level
// pass. Other kinds are held to the radius alone.
TEST(Meshes, FewerDetailsHaveFewerTrianglesAndStayInTheirRadius) {
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
        auto kind = static_cast<MeshKind>(k);
        size_t previous = SIZE_MAX;
        for (int d = 0; d < render::kDetailCount; ++d) {
            render::MeshData m = render::buildMesh(kind, static_cast<Detail>(d));
            if (render::isRound(kind)) { EXPECT_LT(m.indices.size(), previous) << "kind " << k << " detail " << d; }
            previous = m.indices.size();
            // Steps over whole vertices and measures from the mesh's own origin.
            for (size_t v = 0; v < m.vertices.size(); v += 6)
                EXPECT_LE(glm::length(glm::vec3(m.vertices[v], m.vertices[v + 1], m.vertices[v + 2])),
                          render::unitRadius(kind))
                    << "kind " << k;
        }
    }
}

TEST(Meshes, DetailFallsWithTheSizeOnScreen) {
    struct Case {
        MeshKind kind;
        float pixels;
        Detail detail;
    } cases[] = {
        {MeshKind::Sphere, 200.0f, Detail::Full}, {MeshKind::Sphere, 24.0f, Detail::Full},
        {MeshKind::Sphere, 12.0f, Detail::Half},  {MeshKind::Capsule, 3.0f, Detail::Low},
        {MeshKind::Cylinder, 3.0f, Detail::Half}, // few triangles: not worth another draw
    };
    for (auto& c : cases) EXPECT_EQ(render::detailFor(c.kind, c.pixels), c.detail) << c.pixels;
    // A tall thin pole is round across its axis only.
    glm::mat4 pole = glm::scale(glm::mat4(1.0f), glm::vec3(0.1f, 4.0f, 0.1f));
    // Both values fit a unit radius of 0.5: times 0.1 across the cylinder's axis gives 0.05, while
    // the sphere takes the longest scale, 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(render::roundRadius(MeshKind::Cylinder, pole), 0.05f);
    EXPECT_FLOAT_EQ(render::roundRadius(MeshKind::Sphere, pole), 2.0f);
}

} // namespace
