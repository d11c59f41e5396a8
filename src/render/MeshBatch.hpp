// The 3D pass: every mesh kind drawn once per frame, instanced (model matrix and colour per
// instance), lit by one directional light and ambient light; blob shadows in one instanced
// draw; a triangle list for the track; lines for the debug view. See-through instances (alpha
// below 1) come after the opaque ones, farthest first, without writing depth, so what stands
// behind a curtain shows through it. What the view volume cannot see is dropped as it is
// queued; round meshes small on the screen are drawn with fewer segments; closed opaque meshes
// skip their back faces. A keyed frame (for pixel tests) draws flat colours instead.
#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "render/Gl.hpp"
#include "render/Meshes.hpp"
#include "render/ShadowBlobs.hpp"
#include "render/ViewVolume.hpp"

namespace render {

class MeshBatch {
public:
    // A vertex of the free triangles and lines: position, normal, colour.
    struct FlatVertex {
        glm::vec3 p, n;
        glm::vec4 c;
    };
    // Appends a lit triangle's vertices to out, with its normal turned upward.
    static void appendTriangle(std::vector<FlatVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);

    void init(FloatPrecision precision = FloatPrecision::Medium);
    // Starts a frame seen through view (a default volume sees everything, at full detail).
    // A keyed frame answers "what covers what": everything queued takes the colour last given
    // to setKeyColor and is drawn unlit, unhazed and unblended; see-through meshes, shadows and
    // lines are left out, since a player sees through them.
    void begin(const ViewVolume& view = {}, bool keyed = false);
    void setKeyColor(glm::vec3 color) { keyColor_ = glm::vec4(color, 1.0f); }
    void mesh(MeshKind kind, const glm::mat4& model, const glm::vec4& color);
    // A blob shadow on the ground (y = 0) under world x, z; the parts of one thing share one
    // (ShadowBlobs.hpp).
    void shadow(glm::vec2 groundPoint, float radius);
    // A lit triangle (the track ribbon, ground strips); counter-clockwise seen from above.
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
    // Triangles built beforehand with appendTriangle (a mesh kept across frames).
    void triangles(const std::vector<FlatVertex>& vertices);
    void line(glm::vec3 a, glm::vec3 b, glm::vec4 color);
    // Draws what was queued; returns the draw calls made.
    int flush(const glm::mat4& viewProj, glm::vec3 lightDirection, glm::vec3 cameraPosition);
    // What the last flush sent: triangles, and mesh instances (shadows not counted).
    long lastTriangles() const { return trianglesSent_; }
    int lastInstances() const { return instancesSent_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    // A program and the uniform locations it is drawn with, looked up once.
    struct Program {
        GLuint id = 0;
        GLint viewProj = -1, light = -1, camera = -1;
    };
    static Program makeProgram(const PendingProgram& pending, const char* name);
    struct SeeThrough {
        MeshKind kind;
        float distance; // squared, from the camera; set at flush
        Instance instance;
    };
    static constexpr size_t kBuckets = static_cast<size_t>(MeshKind::Count) * kDetailCount;
    static size_t bucket(MeshKind kind, Detail detail) {
        return static_cast<size_t>(kind) * kDetailCount + static_cast<size_t>(detail);
    }
    // One instanced draw of a mesh kind (the mesh program bound); returns the draw calls made.
    int drawInstances(MeshKind kind, Detail detail, const std::vector<Instance>& list);

    ViewVolume view_;
    std::array<std::vector<Instance>, kBuckets> instances_;
    // Closed meshes turned inside out by a negative scale: their front faces wind the other way.
    std::array<std::vector<Instance>, static_cast<size_t>(MeshKind::Count)> mirrored_;
    std::vector<SeeThrough> seeThrough_;
    std::vector<Instance> run_; // one kind's stretch of the sorted see-through list
    std::array<Gpu, kBuckets> gpu_;
    std::vector<ShadowBlob> shadowBlobs_;
    std::vector<Instance> shadows_; // the blobs' instances, built at flush
    std::vector<FlatVertex> triangles_;
    bool trianglesSeeThrough_ = false; // any queued triangle less than opaque: blend them
    std::vector<FlatVertex> lines_;
    long trianglesSent_ = 0;
    int instancesSent_ = 0;
    Program meshProgram_, shadowProgram_, flatProgram_;
    // Built at the first keyed frame: the game itself never draws one.
    Program keyMeshProgram_, keyFlatProgram_;
    FloatPrecision precision_ = FloatPrecision::Medium; // for the programs built on demand
    bool keyed_ = false;
    glm::vec4 keyColor_{0.0f, 0.0f, 0.0f, 1.0f};
    GLuint instanceVbo_ = 0, shadowVao_ = 0, shadowVbo_ = 0, flatVao_ = 0, flatVbo_ = 0;
};

} // namespace render
