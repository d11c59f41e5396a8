// Frame drawing: walk the world's visible objects, let each drawable kind's emitter queue its
// part, then draw 3D, labels, overlay and the debug view. Draw calls stay few: one per mesh kind
// in use (and per run of see-through instances of one kind), one for shadows, one for the
// ribbons, one for labels, one for the overlay and one for debug lines.
#include "render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Animator.hpp"
#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/RibbonRenderer.hpp"
#include "platform/Spline.hpp"
#include "platform/Text.hpp"
#include "render/ClipPose.hpp"
#include "render/LabelEmitter.hpp"
#include "render/MeshEmitter.hpp"
#include "render/ParticleEmitter.hpp"

namespace render {

bool SceneRenderer::init(std::string* error, const eng::AssetSource& assets) {
    std::string fontFile = findDefaultFont();
    if (fontFile.empty() || !font_.load(fontFile, error, assets)) {
        if (error && error->empty()) *error = "no font found (install fonts-dejavu-core)";
        return false;
    }
    try {
        meshes_.init();
        overlay_.init(font_);
        labels_.init(font_);
        labels_.setDepthTested(true);
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    return true;
}

void SceneRenderer::draw(const eng::World& world, int width, int height, const DebugInfo& debug) {
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    glViewport(0, 0, width, height);
    const eng::Camera* cam = eng::findMainCamera(world);
    glm::vec4 sky = cam ? cam->backgroundColor : glm::vec4(0.55f, 0.75f, 0.95f, 1.0f);
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The view of this frame.
    view_.now = world.time().time;
    view_.alpha = world.drawAlpha();
    view_.width = w;
    view_.height = h;
    float fieldOfView = 60.0f; // without a camera
    glm::mat4 viewMatrix(1.0f), proj = glm::perspective(glm::radians(fieldOfView), w / h, 0.3f, 1000.0f);
    view_.eye = glm::vec3(0.0f);
    if (cam) {
        viewMatrix = cam->drawnViewMatrix(view_.alpha);
        proj = cam->projectionMatrix(w / h);
        fieldOfView = cam->fieldOfViewAt(w / h);
        view_.eye = cam->transform().drawnPosition(view_.alpha);
    }
    view_.pixelsPerUnitAtOne = h / (2.0f * std::tan(glm::radians(fieldOfView) * 0.5f));
    view_.viewProj = proj * viewMatrix;

    // Gather: every loaded scene, then what survives scene loads.
    meshes_.begin(fullDetail_ ? ViewVolume{} : ViewVolume(view_.viewProj, view_.eye, view_.pixelsPerUnitAtOne));
    overlay_.begin(w, h);
    labels_.begin(w, h);
    canvases_.begin();
    debugDraw_.clear();
    ribbons_.dropExpired();
    for (auto& s : world.loadedScenes())
        for (auto& r : s->roots()) collectObject(*r, debug.on);
    for (auto& r : world.survivorsScene().roots()) collectObject(*r, debug.on);
    for (const eng::DebugDraw::Line& l : debugDraw_.lines()) meshes_.line(l.a, l.b, l.color);

    // Draw: the 3D pass, labels over it, then the overlay with the debug text on top.
    drawCalls_ = meshes_.flush(view_.viewProj, glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f)), view_.eye);
    drawCalls_ += labels_.flush();
    canvases_.emit(overlay_);
    if (debug.on) drawDebugText(world, debug);
    drawCalls_ += overlay_.flush();
    triangles_ = meshes_.lastTriangles() + labels_.lastTriangles() + overlay_.lastTriangles();
    objects_ = meshes_.lastInstances();
}

void SceneRenderer::collectObject(const eng::GameObject& root, bool debug) {
    std::vector<WalkItem>& stack = walk_;
    stack.clear();
    stack.push_back({&root, glm::mat4(1.0f)});
    while (!stack.empty()) {
        WalkItem it = stack.back();
        stack.pop_back();
        const eng::GameObject& o = *it.obj;
        if (!o.activeInHierarchy()) continue;
        if (o.getComponent<eng::Canvas>() && !o.parent()) {
            canvases_.addCanvas(o); // overlay: drawn after the 3D pass
            continue;
        }
        // What fixed steps move is drawn between its last two steps; the pose of an animated
        // object turns it and everything below it about its own place. Both carry down the tree.
        glm::mat4 posing = it.posing;
        glm::mat4 at = o.transform().worldMatrix();
        if (o.transform().movedInFixedSteps()) {
            eng::Transform* parent = o.transform().parent();
            glm::mat4 drawn =
                (parent ? parent->worldMatrix() : glm::mat4(1.0f)) * o.transform().drawnLocalMatrix(view_.alpha);
            posing = posing * drawn * glm::inverse(at);
        }
        if (auto* anim = o.getComponent<eng::Animator>())
            posing = posing * at * clipPoseMatrix(*anim) * glm::inverse(at);
        glm::mat4 model = posing * at;

        for (auto& c : o.components())
            if (c->enabled() && !c->isDestroyed()) emitComponent(*c, model, debug);
        auto& kids = o.children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back({k->get(), posing});
    }
}

void SceneRenderer::emitComponent(const eng::Component& c, const glm::mat4& model, bool debug) {
    if (auto* mesh = dynamic_cast<const eng::MeshRenderer*>(&c))
        emitMesh(meshes_, *mesh, model);
    else if (auto* ribbon = dynamic_cast<const eng::RibbonRenderer*>(&c)) {
        if (auto* spline = c.gameObject().getComponent<eng::Spline>()) ribbons_.emit(meshes_, *ribbon, *spline);
    } else if (auto* text = dynamic_cast<const eng::TextMesh*>(&c))
        emitLabel(labels_, *text, model, view_);
    else if (auto* fx = dynamic_cast<const eng::ParticleEffect*>(&c))
        emitParticles(labels_, *fx, model, view_);
    if (debug) c.debugDraw(debugDraw_);
}

void SceneRenderer::drawDebugText(const eng::World& world, const DebugInfo& debug) {
    float w = view_.width, h = view_.height;
    char line[160];
    std::snprintf(line, sizeof line, "%.1f ms  %d draws  scale %g  step %g  scene %d", debug.frameMs, drawCalls_,
                  static_cast<double>(world.time().timeScale), static_cast<double>(world.time().fixedDeltaTime),
                  world.activeBuildIndex());
    float px = std::max(14.0f, h / 60.0f);
    overlay_.quad({w * 0.5f, h - px * 0.8f}, {w, px * 1.6f}, {0, 0, 0, 0.55f}, Shape::Rect);
    overlay_.text(line, {8.0f, h - px * 1.1f}, px, {1, 1, 0.6f, 1}, -1);
    if (!debug.log) return;
    size_t n = debug.log->size(), shown = std::min<size_t>(n, 12);
    overlay_.quad({w * 0.5f, px * 0.8f * static_cast<float>(shown)}, {w, px * 1.6f * static_cast<float>(shown)},
                  {0, 0, 0, 0.45f}, Shape::Rect);
    for (size_t i = 0; i < shown; ++i) {
        const std::string& l = debug.log->at(n - shown + i);
        overlay_.text(l.substr(0, 80), {8.0f, px * 1.3f * static_cast<float>(shown - i) - px * 0.9f}, px * 0.9f,
                      {0.9f, 1, 0.9f, 1}, -1);
    }
}

} // namespace render
