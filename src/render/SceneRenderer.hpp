// Draws a running world: the 3D pass (meshes, track, shadows, particles), 3D labels, the
// overlay (canvases with images, buttons and text) and the debug view. It only reads the world.
#pragma once
#include <string>

#include "platform/LogRing.hpp"
#include "platform/World.hpp"
#include "render/FontAtlas.hpp"
#include "render/MeshBatch.hpp"
#include "render/OverlayBatch.hpp"

namespace render {

struct DebugInfo {
    bool on = false;
    float frameMs = 0.0f;
    const eng::LogRing* log = nullptr;
};

class SceneRenderer {
public:
    // Creates the GL resources; false with a message when a shader or the font fails.
    bool init(std::string* error);
    void draw(eng::World& world, int width, int height, const DebugInfo& debug);
    int lastDrawCalls() const { return drawCalls_; }
    // Triangles and meshes the last frame sent (overlay and labels included in the triangles).
    long lastTriangles() const { return triangles_; }
    int lastObjects() const { return objects_; }
    // Sends every mesh at full detail, seen or not: the reference the culled frame is checked
    // against.
    void setFullDetail(bool on) { fullDetail_ = on; }

private:
    void collect(eng::World& world, const glm::mat4& viewProj, float width, float height, bool debug);
    void collectObject(eng::GameObject& obj, const glm::mat4& viewProj, float width, float height, bool debug);
    void drawCanvas(eng::GameObject& obj, float scale);
    void drawDebugText(eng::World& world, const DebugInfo& debug, float width, float height);

    FontAtlas font_;
    MeshBatch meshes_;
    OverlayBatch overlay_;
    OverlayBatch labels_;
    int drawCalls_ = 0;
    long triangles_ = 0;
    int objects_ = 0;
    bool fullDetail_ = false;
    std::vector<eng::GameObject*> canvases_;
    struct WalkItem {
        eng::GameObject* obj;
        glm::mat4 posing; // what the ancestors' drawing changes (poses, steps), or identity
    };
    std::vector<WalkItem> walk_;
    std::vector<eng::GameObject*> canvasWalk_;
    double now_ = 0.0;
    float alpha_ = 1.0f;              // the world's draw alpha for this frame
    glm::vec3 eye_{0.0f};             // where the camera is drawn, this frame
    float pixelsPerUnitAtOne_ = 1.0f; // screen pixels per world unit at depth 1, this frame
};

} // namespace render
