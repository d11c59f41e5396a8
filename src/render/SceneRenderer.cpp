// Frame drawing: walk the world's visible objects, let each drawable kind's emitter queue its
// part, then draw 3D, labels, overlay and the debug view. Draw calls stay few: one per mesh kind
// in use (and per run of see-through instances of one kind), one for shadows, one for the
// ribbons, one for labels, one for the overlay (a few more where figures and panels take
// turns) and one for debug lines.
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
        FloatPrecision precision = currentFragmentPrecision();
        meshes_.init(precision);
        overlay_.init(font_, precision);
        labels_.initLike(overlay_);
        labels_.setDepthTested(true);
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    return true;
}

void SceneRenderer::beginFrame(const eng::World& world, int width, int height, glm::vec3 background) {
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    glViewport(0, 0, width, height);
    glClearColor(background.x, background.y, background.z, 1.0f);
    glClearDepthf(1.0f);
    // Stencil too, though unused: a depth-only clear of a packed depth-stencil buffer must keep
    // the stencil bits, which a software renderer does pixel by pixel (a third of an empty frame).
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const eng::Camera* cam = eng::findMainCamera(world);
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
}

void SceneRenderer::collectScenes(const eng::World& world, bool debug, Keying& keying) {
    for (auto& s : world.loadedScenes())
        for (auto& r : s->roots()) collectObject(*r, debug, keying);
    for (auto& r : world.survivorsScene().roots()) collectObject(*r, debug, keying);
}

void SceneRenderer::draw(const eng::World& world, int width, int height, const DebugInfo& debug) {
    const eng::Camera* cam = eng::findMainCamera(world);
    glm::vec4 sky = cam ? cam->backgroundColor : glm::vec4(0.55f, 0.75f, 0.95f, 1.0f);
    beginFrame(world, width, height, glm::vec3(sky));

    // Gather: every loaded scene, then what survives scene loads.
    meshes_.begin(fullDetail_ ? ViewVolume{} : ViewVolume(view_.viewProj, view_.eye, view_.pixelsPerUnitAtOne));
    overlay_.begin(view_.width, view_.height);
    labels_.begin(view_.width, view_.height);
    canvases_.begin();
    debugDraw_.clear();
    ribbons_.dropExpired();
    Keying none;
    collectScenes(world, debug.on, none);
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

void SceneRenderer::drawKey(const eng::World& world, int width, int height, const eng::GameObject& subject) {
    beginFrame(world, width, height, kOtherKey);
    ViewVolume volume(view_.viewProj, view_.eye, view_.pixelsPerUnitAtOne);
    meshes_.begin(volume, true);
    labels_.begin(view_.width, view_.height);
    labels_.setKeyColor(kOtherKey);
    ribbons_.dropExpired();
    Keying keying{&subject, {}};
    collectScenes(world, false, keying);
    glm::vec3 noLight(0.0f, -1.0f, 0.0f);
    drawCalls_ = meshes_.flush(view_.viewProj, noLight, view_.eye);
    // Labels and sparks cover the red channel only: green keeps the whole subject.
    glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawCalls_ += labels_.flush();
    triangles_ = meshes_.lastTriangles() + labels_.lastTriangles();
    objects_ = meshes_.lastInstances();
    if (keying.subjectAt) {
        // The subject once more into green on a cleared depth: all it would cover.
        glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
        glClear(GL_DEPTH_BUFFER_BIT);
        meshes_.begin(volume, true);
        Keying again{&subject, {}};
        collectFrom(*keying.subjectAt, false, again);
        drawCalls_ += meshes_.flush(view_.viewProj, noLight, view_.eye);
        triangles_ += meshes_.lastTriangles();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneRenderer::collectObject(const eng::GameObject& root, bool debug, Keying& keying) {
    collectFrom({&root, glm::mat4(1.0f), glm::mat4(1.0f), false, &root == keying.subject}, debug, keying);
}

void SceneRenderer::collectFrom(const WalkItem& start, bool debug, Keying& keying) {
    std::vector<WalkItem>& stack = walk_;
    stack.clear();
    stack.push_back(start);
    while (!stack.empty()) {
        WalkItem it = stack.back();
        stack.pop_back();
        const eng::GameObject& o = *it.obj;
        if (!o.activeInHierarchy()) continue;
        if (o.getComponent<eng::Canvas>() && !o.parent()) {
            if (!keying.subject) canvases_.addCanvas(o); // overlay: drawn after the 3D pass
            continue;
        }
        if (&o == keying.subject) keying.subjectAt = it;
        // What fixed steps move is drawn between its last two steps; the pose of an animated
        // object turns it and everything below it about its own place. Both carry down the tree.
        // The parent's world matrix comes down the walk rather than up each object's chain.
        glm::mat4 posing = it.posing;
        bool posed = it.posed; // identity posing is skipped: most objects have none
        bool isRoot = o.transform().parent() == nullptr;
        glm::mat4 local = o.transform().localMatrix();
        glm::mat4 at = isRoot ? local : it.parentWorld * local;
        if (o.transform().movedInFixedSteps()) {
            glm::mat4 drawn = isRoot ? o.transform().drawnLocalMatrix(view_.alpha)
                                     : it.parentWorld * o.transform().drawnLocalMatrix(view_.alpha);
            posing = posed ? posing * drawn * glm::inverse(at) : drawn * glm::inverse(at);
            posed = true;
        }
        if (auto* anim = o.getComponent<eng::Animator>()) {
            posing = (posed ? posing * at : at) * clipPoseMatrix(*anim) * glm::inverse(at);
            posed = true;
        }
        glm::mat4 model = posed ? posing * at : at;

        if (keying.subject) meshes_.setKeyColor(it.keyed ? kSubjectKey : kOtherKey);
        for (auto& c : o.components())
            if (c->enabled() && !c->isDestroyed()) emitComponent(*c, model, debug);
        auto& kids = o.children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k)
            stack.push_back({k->get(), posing, at, posed, it.keyed || k->get() == keying.subject});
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
