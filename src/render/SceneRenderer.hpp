// Draws a running world: the 3D pass (meshes, ribbons, shadows, particles), 3D labels, the
// overlay (canvases with images, buttons and text) and the debug view. It reads the world
// through const references and knows only engine classes.
#pragma once
#include <optional>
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
    // A key of the 3D pass for pixel tests that ask whether something is seen. Red: every mesh
    // under subject at 1, everything else (meshes, ribbons, 3D labels, sparks) and the
    // background at 0; labels and sparks keep their alpha, so a pixel shows the subject while
    // its red is above one half. Green: all the subject would cover with nothing in front of it.
    // Unlit, no haze, no shadows, no overlay; see-through meshes are left out, as a player sees
    // through them.
    void drawKey(const eng::World& world, int width, int height, const eng::GameObject& subject);
    static constexpr glm::vec3 kSubjectKey{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 kOtherKey{0.0f, 0.0f, 0.0f};
    int lastDrawCalls() const { return drawCalls_; }
    // Triangles and meshes the last frame sent (overlay and labels included in the triangles).
    long lastTriangles() const { return triangles_; }
    int lastObjects() const { return objects_; }
    // Sends every mesh at full detail, seen or not: the reference the culled frame is checked
    // against.
    void setFullDetail(bool on) { fullDetail_ = on; }
    // Where the last frame's texts went: 3D labels, and the overlay's texts.
    const std::vector<PlacedText>& lastLabels() const { return labels_.placedTexts(); }
    const std::vector<PlacedText>& lastOverlayTexts() const { return overlay_.placedTexts(); }
    const std::vector<PlacedText>& lastOverlayImages() const { return canvases_.placedImages(); }

private:
    struct WalkItem {
        const eng::GameObject* obj;
        glm::mat4 posing;      // what the ancestors' drawing changes (poses, steps), or identity
        glm::mat4 parentWorld; // the parent's world matrix (identity for a root)
        bool posed;            // posing is not the identity
        bool keyed;            // the keyed subject or below it
    };
    // What a keyed frame keys (nothing in a normal frame), and where the walk met it.
    struct Keying {
        const eng::GameObject* subject = nullptr;
        std::optional<WalkItem> subjectAt;
    };
    // Clears to background and sets up the frame's view from the main camera.
    void beginFrame(const eng::World& world, int width, int height, glm::vec3 background);
    void collectScenes(const eng::World& world, bool debug, Keying& keying);
    // Walks one root's subtree, handing each drawn component to its emitter.
    void collectObject(const eng::GameObject& root, bool debug, Keying& keying);
    void collectFrom(const WalkItem& start, bool debug, Keying& keying);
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
    std::vector<WalkItem> walk_; // reused: no allocation per frame once grown
    FrameView view_;
};

} // namespace render
