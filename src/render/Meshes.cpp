// Primitive meshes: cube, UV sphere, cylinder, plane, capsule, quad and cone.
#include "render/Meshes.hpp"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
constexpr float kPi = 3.14159265358979f;

// Collects one mesh: lathe and cap append to the same m, and each index is a vertex's position in
// the list, six floats per vertex. Indices are 16 bits, so a mesh must stay within 65536 vertices
// or the casts wrap round; the full sphere uses 13 rings of 21, that is 273.
struct Builder {
    MeshData m;
    std::uint16_t vertex(glm::vec3 p, glm::vec3 n) {
        n = glm::normalize(n);
        m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        return static_cast<std::uint16_t>(m.vertices.size() / 6 - 1);
    }
    void tri(std::uint16_t a, std::uint16_t b, std::uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // The corners must run round the edge counter-clockwise as seen from the side n points to,
    // since both triangles keep that order and back faces are told by winding. Each call makes its
    // own four vertices, so neighbouring faces never share a normal and edges stay sharp.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        auto i0 = vertex(a, n), i1 = vertex(b, n), i2 = vertex(c, n), i3 = vertex(d, n);
        tri(i0, i1, i2);
        tri(i0, i2, i3);
    }
};

// Lathe: a profile of (radius, y, normal) rings swept about the y axis.
void lathe(Builder& b, const std::vector<glm::vec3>& profile, const std::vector<glm::vec2>& normals, int segments) {
    // Taken before anything is added, so the indices stay right when the builder already holds
    // vertices.
    std::uint16_t base = static_cast<std::uint16_t>(b.m.vertices.size() / 6);
    for (size_t r = 0; r < profile.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            glm::vec3 p(profile[r].x * c, profile[r].y, profile[r].x * sn);
            glm::vec3 n(normals[r].x * c, normals[r].y, normals[r].x * sn);
            // A zero normal would become NaN when vertex() normalizes it, so it is turned straight
            // up or down instead.
            if (glm::length(n) < 1e-5f) n = {0, normals[r].y >= 0 ? 1.0f : -1.0f, 0};
            b.vertex(p, n);
        }
    int row = segments + 1;
    // Joins each ring to the next. The triangles face outward only if the profile runs from the
    // lowest y to the highest; a reversed one would turn the mesh inside out. Where a ring shrinks
    // to a point (sphere poles, cone tip) one of the two triangles has no area.
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            auto i0 = static_cast<std::uint16_t>(base + r * row + s), i1 = static_cast<std::uint16_t>(i0 + 1);
            auto i2 = static_cast<std::uint16_t>(i0 + row), i3 = static_cast<std::uint16_t>(i2 + 1);
            b.tri(i0, i2, i1);
            b.tri(i1, i2, i3);
        }
}

// A disc as a fan round a centre vertex. It has its own rim vertices, apart from the lathe's at
// the same places, because its normal is straight up or down while the side's points outward.
void cap(Builder& b, float y, float radius, int segments, bool top) {
    glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
    auto centre = b.vertex({0, y, 0}, n);
    std::uint16_t first = static_cast<std::uint16_t>(b.m.vertices.size() / 6);
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        b.vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (int s = 0; s < segments; ++s) {
        auto i = static_cast<std::uint16_t>(first + s);
        // Angles grow from x toward z, which is clockwise seen from above, so the top fan takes
        // its rim backwards to face up and the bottom one takes it forwards to face down.
        if (top)
            b.tri(centre, static_cast<std::uint16_t>(i + 1), i);
        else
            b.tri(centre, i, static_cast<std::uint16_t>(i + 1));
    }
}
} // namespace

bool isRound(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Cylinder || kind == MeshKind::Capsule ||
        kind == MeshKind::Cone;
}

Detail detailFor(MeshKind kind, float pixelRadius) {
    // A circle of n segments misses its outline by r (1 - cos(pi / n)): 10 segments from 24 px
    // down and 6 from 8 px down keep that near one pixel.
    if (pixelRadius >= 24.0f) return Detail::Full;
    // At 5 px a sphere gets Low but a cylinder Half.
    if (pixelRadius >= 8.0f || kind == MeshKind::Cylinder || kind == MeshKind::Cone) return Detail::Half;
    return Detail::Low;
}

// A column's length is the scale along that axis even when the model also rotates; half of it is
// the radius, as the unit shapes are 1 across. A cylinder scaled (2, 10, 1) gives 1, a sphere
// scaled the same gives 5. The result is in the model's target units, not the pixels detailFor
// takes.
float roundRadius(MeshKind kind, const glm::mat4& model) {
    float sx = glm::length(glm::vec3(model[0])), sz = glm::length(glm::vec3(model[2]));
    float across = 0.5f * std::max(sx, sz);
    return kind == MeshKind::Sphere ? std::max(across, 0.5f * glm::length(glm::vec3(model[1]))) : across;
}

// Half diagonals, rounded up so that no corner sticks out: the plane's is 5 times the root of 2,
// 7.07107, and the cube's, in the default case, 0.86603.
float unitRadius(MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Plane:
            return 7.0711f;
        case MeshKind::Quad:
        case MeshKind::Cylinder:
        case MeshKind::Cone:
            return 0.7072f;
        default:
            return 0.8661f;
    }
}

bool isClosed(MeshKind kind) { return kind != MeshKind::Plane && kind != MeshKind::Quad; }

MeshData buildMesh(MeshKind kind, Detail detail) {
    Builder b;
    const int seg = detail == Detail::Full ? 20 : detail == Detail::Half ? 10 : 6;
    const int sphereRings = detail == Detail::Full ? 12 : detail == Detail::Half ? 6 : 4;
    // Comes to 6, 3 or 2, so sphereRings must stay even for a capsule's halves to match a sphere's
    // rings.
    const int capRings = sphereRings / 2; // per half of a capsule
    switch (kind) {
        case MeshKind::Cube: {
            float h = 0.5f;
            b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
            b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
            b.quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
            b.quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
            b.quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
            b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
            break;
        }
        case MeshKind::Sphere: {
            std::vector<glm::vec3> prof;
            std::vector<glm::vec2> nor;
            for (int r = 0; r <= sphereRings; ++r) {
                // Runs from -90 to 90 degrees, bottom pole to top, the order lathe needs.
                float a = kPi * static_cast<float>(r) / static_cast<float>(sphereRings) - kPi / 2;
                prof.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), 0});
                nor.push_back({std::cos(a), std::sin(a)});
            }
            lathe(b, prof, nor, seg);
            break;
        }
        case MeshKind::Cylinder:
            lathe(b, {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, {{1, 0}, {1, 0}}, seg);
            cap(b, 0.5f, 0.5f, seg, true);
            cap(b, -0.5f, 0.5f, seg, false);
            break;
        case MeshKind::Cone:
            // The side goes in 0.5 over a height of 1, so its normal leans up by half of what it
            // points out; vertex() brings it to unit length.
            lathe(b, {{0.5f, -0.5f, 0}, {0.0f, 0.5f, 0}}, {{0.9f, 0.45f}, {0.9f, 0.45f}}, seg);
            cap(b, -0.5f, 0.5f, seg, false);
            break;
        case MeshKind::Capsule: {
            std::vector<glm::vec3> prof;
            std::vector<glm::vec2> nor;
            for (int r = 0; r <= capRings; ++r) {
                float a = kPi / 2 * static_cast<float>(r) / static_cast<float>(capRings) - kPi / 2;
                prof.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a), 0});
                nor.push_back({std::cos(a), std::sin(a)});
            }
            // Starts again at the widest ring, now at y = 0.5. The lathe joins it to the lower
            // half's last ring at y = -0.5, and that band is the straight wall.
            for (int r = 0; r <= capRings; ++r) {
                float a = kPi / 2 * static_cast<float>(r) / static_cast<float>(capRings);
                prof.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), 0});
                nor.push_back({std::cos(a), std::sin(a)});
            }
            lathe(b, prof, nor, seg);
            break;
        }
        case MeshKind::Plane: {
            float h = 5.0f; // a 10 x 10 ground tile, as scene editors are used to
            b.quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
            break;
        }
        case MeshKind::Quad:
            // Facing -z, as its normal says: toward a camera that looks along +z.
            b.quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            break;
        // Not a shape: the mesh comes back empty.
        case MeshKind::Count:
            break;
    }
    return b.m;
}

} // namespace render
