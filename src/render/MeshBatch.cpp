// Instanced mesh drawing with simple lighting; one draw call per mesh kind in use.
#include "render/MeshBatch.hpp"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {
// Light and the rim's facing are worked out per vertex: on flat faces they interpolate exactly
// and on round meshes the difference does not show. Per pixel there remain the distance to the
// eye (one inverse square root serves the rim and the haze) and the blend into the haze.
const char* kMeshInputs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
)";
// Flat vertices are already in world space, so there are no matrix columns. Colour stays at
// location 6, as in the mesh inputs.
const char* kFlatInputs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 aColor;
)";
// The middle piece of a vertex shader: it defines place(), which the main piece calls, so it must
// be joined between inputs and main. uLight points the way the light travels, hence the minus.
// With a unit light the brightness runs from 0.45 facing away to 1.10 facing it.
const char* kLitVertexOutputs = R"(
uniform mat4 uViewProj;
uniform vec3 uLight;
uniform vec3 uCamera;
out vec4 vLit;
out vec3 vToEye;
out float vFacing;
void place(vec3 world, vec3 normal, vec4 color) {
    vec3 n = normalize(normal);
    // A sixteenth of the way to the eye: its square stays within half floats up to the far plane.
    vToEye = (uCamera - world) * (1.0 / 16.0);
    vFacing = dot(n, vToEye);
    vLit = vec4(color.rgb * (0.45 + 0.65 * max(dot(n, -uLight), 0.0)), color.a);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
const char* kMeshMain = R"(
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    place((m * vec4(aPos, 1.0)).xyz, mat3(m) * aNormal, aColor);
}
)";
const char* kFlatMain = R"(
void main() { place(aPos, aNormal, aColor); }
)";

// vToEye is in sixteenths of a world unit, so the haze term comes to distance / 160 - 0.25: it
// starts at 40 units and reaches its limit of 0.6 at 136. Multiplying vFacing by the inverse
// distance turns it into a cosine, and the rim adds at most 0.15 at a grazing angle.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec4 vLit;
in vec3 vToEye;
in float vFacing;
out vec4 outColor;
void main() {
    float distSquared = dot(vToEye, vToEye);
    float inverseDist = inversesqrt(max(distSquared, 1e-6));
    // The rim's cube is two products (pow costs an exp and a log per fragment on a software
    // renderer).
    float facing = 1.0 - max(vFacing * inverseDist, 0.0);
    float rim = facing * facing * facing * 0.15;
    // A light haze with distance keeps far scenery from competing with the track.
    float fog = clamp(distSquared * inverseDist * (16.0 / 160.0) - 0.25, 0.0, 0.6);
    outColor = vec4(mix(vLit.rgb + rim, vec3(0.78, 0.86, 0.98), fog), vLit.a);
}
)";

// A keyed frame's colours exactly as queued.
const char* kKeyVertexOutputs = R"(
uniform mat4 uViewProj;
out vec4 vColor;
void place(vec3 world, vec3 normal, vec4 color) {
    vColor = color;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
const char* kKeyFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, 1.0);
}
)";

// Locations 2 to 5 match bindInstanceAttributes, so shadows can use the same instance buffer as
// the meshes. The corner's second component becomes z, which lays the quad flat.
const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vUv = aCorner;
    gl_Position = uViewProj * (m * vec4(aCorner.x, 0.0, aCorner.y, 1.0));
}
)";

// vUv runs from -0.5 to 0.5, so d is 1 at the middle of an edge and about 1.41 at a corner. The
// blob keeps its full 0.35 up to d = 0.4 and is gone at d = 1, which makes the square look round.
const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
out vec4 outColor;
void main() {
    float d = length(vUv) * 2.0;
    outColor = vec4(0.0, 0.0, 0.0, 0.35 * (1.0 - smoothstep(0.4, 1.0, d)));
}
)";

// Describes one instance as five vec4s in locations 2 to 6: the four matrix columns, then the
// colour, at offsets 0, 16, 32, 48 and 64 with a stride of 80. The divisor of 1 advances them once
// per instance. The setup is recorded in the vertex array bound at the time, so bind that first.
// It remembers the buffer's name, so later uploads into the same buffer need no new setup.
void bindInstanceAttributes(GLuint vbo) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLsizei stride = sizeof(glm::mat4) + sizeof(glm::vec4);
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(i * sizeof(glm::vec4)));
        glVertexAttribDivisor(2 + i, 1);
    }
}
} // namespace

// A uniform the program does not have gets location -1, which the glUniform calls ignore. That
// lets flush set the same three on the shadow and key programs, which have no light or camera.
MeshBatch::Program MeshBatch::makeProgram(const PendingProgram& pending, const char* name) {
    Program p;
    p.id = finishProgram(pending, name);
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.light = glGetUniformLocation(p.id, "uLight");
    p.camera = glGetUniformLocation(p.id, "uCamera");
    return p;
}

void MeshBatch::init(FloatPrecision precision) {
    // Kept for the key programs, which begin() builds only when they are needed.
    precision_ = precision;
    std::string meshVertex = std::string(kMeshInputs) + kLitVertexOutputs + kMeshMain;
    std::string flatVertex = std::string(kFlatInputs) + kLitVertexOutputs + kFlatMain;
    PendingProgram mesh = startProgram(meshVertex.c_str(), kLitFragment, precision);
    PendingProgram shadow = startProgram(kShadowVertex, kShadowFragment, precision);
    PendingProgram flat = startProgram(flatVertex.c_str(), kLitFragment, precision);
    meshProgram_ = makeProgram(mesh, "mesh");
    shadowProgram_ = makeProgram(shadow, "shadow");
    flatProgram_ = makeProgram(flat, "flat");
    glGenBuffers(1, &instanceVbo_);
    for (size_t i = 0; i < kBuckets; ++i) {
        // Buckets lie kind by kind, with the detail levels of a kind side by side. With three
        // levels, i = 7 would be kind 2, detail 1. flush() takes the index apart in the same way,
        // so the two must stay in step.
        auto kind = static_cast<MeshKind>(i / kDetailCount);
        auto detail = static_cast<Detail>(i % kDetailCount);
        if (detail != Detail::Full && !isRound(kind)) continue; // one level only: drawn at Full
        MeshData d = buildMesh(kind, detail);
        Gpu& g = gpu_[i];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)), d.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        // The element buffer binding is part of the vertex array's state, so it must be made while
        // g.vao is bound and stay until the array is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint16_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        bindInstanceAttributes(instanceVbo_);
        g.count = static_cast<GLsizei>(d.indices.size());
        glBindVertexArray(0);
    }
    // Shadow: a unit quad on the ground, corners at +-0.5.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    bindInstanceAttributes(instanceVbo_);
    glBindVertexArray(0);
    // Free triangles and lines: position, normal, colour per vertex.
    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatVbo_);
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    GLsizei stride = sizeof(FlatVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(sizeof(glm::vec3)));
    // Colour sits at 6 to match kFlatInputs; locations 2 to 5 stay disabled here because nothing
    // is instanced.
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(glm::vec3)));
    glBindVertexArray(0);
}

// Call before queueing: mesh() and shadow() cull against view_, and the queueing methods read
// keyed_. The queues are emptied here and not in flush().
void MeshBatch::begin(const ViewVolume& view, bool keyed) {
    view_ = view;
    keyed_ = keyed;
    // Built on the first keyed frame, so a run without one never compiles them. An id of 0 stands
    // for not built yet.
    if (keyed && keyMeshProgram_.id == 0) {
        std::string meshVertex = std::string(kMeshInputs) + kKeyVertexOutputs + kMeshMain;
        std::string flatVertex = std::string(kFlatInputs) + kKeyVertexOutputs + kFlatMain;
        PendingProgram mesh = startProgram(meshVertex.c_str(), kKeyFragment, precision_);
        PendingProgram flat = startProgram(flatVertex.c_str(), kKeyFragment, precision_);
        keyMeshProgram_ = makeProgram(mesh, "key mesh");
        keyFlatProgram_ = makeProgram(flat, "key flat");
    }
    for (auto& v : instances_) v.clear();
    for (auto& v : mirrored_) v.clear();
    seeThrough_.clear();
    shadowBlobs_.clear();
    triangles_.clear();
    trianglesSeeThrough_ = false;
    lines_.clear();
}

// Drops what is out of view, then puts the instance in one of three queues that flush() draws with
// different state: see-through, mirrored, or opaque by kind and detail.
void MeshBatch::mesh(MeshKind kind, const glm::mat4& model, const glm::vec4& drawnColor) {
    glm::vec3 centre(model[3]); // the unit meshes are centred on their origin
    if (!view_.sees(centre, boundingRadius(model, unitRadius(kind)))) return;
    bool seeThrough = drawnColor.w < 0.999f;
    // Keyed frames draw without blending and would show this mesh as solid.
    if (keyed_ && seeThrough) return;
    const glm::vec4& color = keyed_ ? keyColor_ : drawnColor;
    if (seeThrough) {
        // The distance is a placeholder; flush() fills it in once it has the eye.
        seeThrough_.push_back({kind, 0.0f, {model, color}});
    } else if (isClosed(kind) && glm::determinant(glm::mat3(model)) < 0.0f) {
        // A negative determinant means the model mirrors the mesh, as a scale of (-1, 1, 1) does,
        // and this reverses the winding of its triangles. They need the opposite front face when
        // culled. Open kinds are drawn without culling, so they can stay in the ordinary buckets.
        mirrored_[static_cast<size_t>(kind)].push_back({model, color});
    } else {
        Detail detail =
            isRound(kind) ? detailFor(kind, view_.pixelRadius(centre, roundRadius(kind, model))) : Detail::Full;
        instances_[bucket(kind, detail)].push_back({model, color});
    }
}

void MeshBatch::shadow(glm::vec2 p, float radius) {
    if (keyed_) return;
    // Half a side is radius, so a corner lies about 1.414 * radius from the centre; 1.42 rounds
    // that up.
    if (!view_.sees({p.x, 0.0f, p.y}, radius * 1.42f)) return; // the square's corners
    addShadowBlob(shadowBlobs_, {p, radius});
}

void MeshBatch::appendTriangle(std::vector<FlatVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    // The three points must not lie on one line, since a zero cross product has no direction. The
    // normal is then turned upward, so the order of the corners does not affect the lighting:
    // (0,0,0), (1,0,0), (0,0,1) gives (0,1,0) either way round.
    glm::vec3 n = glm::normalize(glm::cross(c - a, b - a));
    if (n.y < 0) n = -n;
    out.push_back({a, n, color});
    out.push_back({b, n, color});
    out.push_back({c, n, color});
}

void MeshBatch::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    appendTriangle(triangles_, a, b, c, keyed_ ? keyColor_ : color);
    // One see-through triangle turns blending on for the whole batch, as it is drawn in a single
    // call.
    trianglesSeeThrough_ = trianglesSeeThrough_ || (!keyed_ && color.w < 0.999f);
}

void MeshBatch::triangles(const std::vector<FlatVertex>& vertices) {
    size_t from = triangles_.size();
    triangles_.insert(triangles_.end(), vertices.begin(), vertices.end());
    if (keyed_) {
        // Starts at from, so only the vertices just added are recoloured. The see-through flag
        // needs no update, as a keyed frame does not blend.
        for (size_t i = from; i < triangles_.size(); ++i) triangles_[i].c = keyColor_;
        return;
    }
    // Stops at the first see-through vertex, and does not scan at all if an earlier call found
    // one.
    for (size_t i = from; i < triangles_.size() && !trianglesSeeThrough_; ++i)
        trianglesSeeThrough_ = triangles_[i].c.w < 0.999f;
}

void MeshBatch::line(glm::vec3 a, glm::vec3 b, glm::vec4 color) {
    // With no lines or shadows queued in a keyed frame, flush() can draw both with their usual
    // programs without asking about keyed_.
    if (keyed_) return;
    lines_.push_back({a, {0, 1, 0}, color});
    lines_.push_back({b, {0, 1, 0}, color});
}

// Replaces the contents of the shared instance buffer, so each list is uploaded and drawn before
// the next. The caller sets the program, blending and culling beforehand. A mesh of 36 indices in
// 10 instances adds 120 to trianglesSent_.
int MeshBatch::drawInstances(MeshKind kind, Detail detail, const std::vector<Instance>& list) {
    const Gpu& gpu = gpu_[bucket(kind, detail)];
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(list.size()));
    trianglesSent_ += static_cast<long>(gpu.count / 3) * static_cast<long>(list.size());
    instancesSent_ += static_cast<int>(list.size());
    return 1;
}

// Draws the queues in a fixed order: free triangles, shadows, opaque meshes, mirrored ones,
// see-through ones from far to near, then lines on top. Opaque things come before see-through ones
// so there is something to blend over. Returns the number of draw calls.
int MeshBatch::flush(const glm::mat4& viewProj, glm::vec3 light, glm::vec3 eye) {
    int calls = 0;
    shadows_.clear();
    for (const ShadowBlob& b : shadowBlobs_) {
        glm::mat4 m(1.0f);
        // The quad's corners are at 0.5, so the scale is the diameter: a radius of 1.5 gives a
        // side of 3.
        m[0][0] = m[2][2] = b.radius * 2.0f;
        m[3] = glm::vec4(b.centre.x, 0.02f, b.centre.y, 1.0f); // just above the ground
        shadows_.push_back({m, glm::vec4(0)});
    }
    // Assigned here, then added to by drawInstances, so this must come before the first mesh draw.
    // Each shadow counts as two triangles; lines are not counted.
    trianglesSent_ = static_cast<long>(triangles_.size() / 3 + shadows_.size() * 2);
    instancesSent_ = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    if (keyed_) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    auto setCommon = [&](const Program& p) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.light, 1, glm::value_ptr(light));
        glUniform3fv(p.camera, 1, glm::value_ptr(eye));
    };
    if (!triangles_.empty()) {
        // The track covers most of the screen: blending it would read every pixel back.
        if (!trianglesSeeThrough_) glDisable(GL_BLEND);
        setCommon(keyed_ ? keyFlatProgram_ : flatProgram_);
        glBindVertexArray(flatVao_);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(FlatVertex)),
                     triangles_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles_.size()));
        if (!keyed_) glEnable(GL_BLEND);
        ++calls;
    }
    if (!shadows_.empty()) {
        // Shadows are tested against depth but do not write it, or the clear corners of a quad
        // could hide things drawn after it.
        glDepthMask(GL_FALSE);
        setCommon(shadowProgram_);
        glBindVertexArray(shadowVao_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(Instance)), shadows_.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
        glDepthMask(GL_TRUE);
        ++calls;
    }
    // Stays in use for the opaque, mirrored and see-through draws below, which set no program of
    // their own.
    setCommon(keyed_ ? keyMeshProgram_ : meshProgram_);
    // Opaque meshes write their colour as it is: blending would read every covered pixel back.
    glDisable(GL_BLEND);
    // The meshes wind counter-clockwise seen from outside in their own left-handed frame, which
    // the view turns clockwise on the screen. See-through meshes show both sides.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (size_t i = 0; i < kBuckets; ++i) {
        if (instances_[i].empty()) continue;
        auto kind = static_cast<MeshKind>(i / kDetailCount);
        // An open kind can be seen from behind, so both its sides are drawn.
        if (isClosed(kind))
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        calls += drawInstances(kind, static_cast<Detail>(i % kDetailCount), instances_[i]);
    }
    glEnable(GL_CULL_FACE);
    // Mirroring has reversed the winding. Only closed kinds are queued here, so culling can stay
    // on for the whole loop.
    glFrontFace(GL_CCW);
    for (size_t k = 0; k < mirrored_.size(); ++k)
        if (!mirrored_[k].empty()) calls += drawInstances(static_cast<MeshKind>(k), Detail::Full, mirrored_[k]);
    glDisable(GL_CULL_FACE);
    if (!keyed_) glEnable(GL_BLEND);
    if (!seeThrough_.empty()) {
        for (auto& t : seeThrough_) {
            glm::vec3 d = glm::vec3(t.instance.model[3]) - eye;
            // The squared distance gives the same order without a square root.
            t.distance = glm::dot(d, d);
        }
        // Farthest first, because blending mixes a surface with what is already on the screen.
        std::sort(seeThrough_.begin(), seeThrough_.end(),
                  [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
        // Still hidden by opaque meshes, but see-through surfaces do not block one another.
        glDepthMask(GL_FALSE);
        // Consecutive instances of one kind share a draw (curtains are all boxes: usually one).
        for (std::size_t i = 0; i < seeThrough_.size();) {
            // Only neighbours in the sorted list are joined, which keeps the far to near order:
            // box, box, sphere, box makes three draws.
            MeshKind kind = seeThrough_[i].kind;
            run_.clear();
            for (; i < seeThrough_.size() && seeThrough_[i].kind == kind; ++i) run_.push_back(seeThrough_[i].instance);
            calls += drawInstances(kind, Detail::Full, run_);
        }
        glDepthMask(GL_TRUE);
    }
    if (!lines_.empty()) {
        // Without the depth test, lines show through whatever was drawn before them.
        glDisable(GL_DEPTH_TEST);
        setCommon(flatProgram_);
        glBindVertexArray(flatVao_);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
        // Reuses the triangles' buffer; their draw has already been issued, so replacing the data
        // does not affect it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines_.size() * sizeof(FlatVertex)), lines_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size()));
        ++calls;
        glEnable(GL_DEPTH_TEST);
    }
    // Left bound, a mesh's vertex array would pick up the next element buffer bound by other code.
    glBindVertexArray(0);
    return calls;
}

} // namespace render
