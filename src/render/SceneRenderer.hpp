// Draws a running world: the 3D pass (meshes, ribbons, shadows, particles), 3D labels, the
// overlay (canvases with images, buttons and text) and the debug view. It reads the world
// through const references and knows only engine classes.
#pragma once
#include <string>
#include <vector>

#include "platform/DebugDraw.hpp"
#include "platform/LogRing.hpp"
#include "platform/World.hpp"
#include "render/FontAtlas.hpp"
#include "render/FrameView.hpp"
#include "render/MeshBatch.hpp"
#include "render/OverlayBatch.hpp"
#include "render/OverlayEmitter.hpp"
#include "render/RibbonEmitter.hpp"

namespace render {

struct DebugInfo {
    bool on = false;
    float frameMs = 0.0f;
    const eng::LogRing* log = nullptr;
};

class SceneRenderer {
public:
    // Creates the GL resources; false with a message when a shader or the font fails.
    // The font is read through assets (files when none is given).
    bool init(std::string* error, const eng::AssetSource& assets = {});
    void draw(const eng::World& world, int width, int height, const DebugInfo& debug);
    int lastDrawCalls() const { return drawCalls_; }
    // Triangles and meshes the last frame sent (overlay and labels included in the triangles).
    long lastTriangles() const { return triangles_; }
    int lastObjects() const { return objects_; }
    // Sends every mesh at full detail, seen or not: the reference the culled frame is checked
    // against.
    void setFullDetail(bool on) { fullDetail_ = on; }

private:
    // Walks one root's subtree, handing each drawn component to its emitter.
    void collectObject(const eng::GameObject& root, bool debug);
    void emitComponent(const eng::Component& c, const glm::mat4& model, bool debug);
    void drawDebugText(const eng::World& world, const DebugInfo& debug);

    FontAtlas font_;
    MeshBatch meshes_;
    OverlayBatch overlay_;
    OverlayBatch labels_;
    OverlayEmitter canvases_;
    RibbonEmitter ribbons_;
    eng::DebugDraw debugDraw_;
    int drawCalls_ = 0;
    long triangles_ = 0;
    int objects_ = 0;
    bool fullDetail_ = false;
    struct WalkItem {
        const eng::GameObject* obj;
        glm::mat4 posing; // what the ancestors' drawing changes (poses, steps), or identity
    };
    std::vector<WalkItem> walk_; // reused: no allocation per frame once grown
    FrameView view_;
};

} // namespace render
