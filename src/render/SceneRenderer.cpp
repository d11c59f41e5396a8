// Frame drawing: gather the world's visible parts into batches, then draw 3D, labels, overlay
// and the debug view. Draw calls stay few: one per mesh kind, one for shadows, one for the
// track, one for the overlay, one for labels and one for debug lines.
#include "render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "motion/BezierRoute.hpp"
#include "motion/FacingTheTarget.hpp"
#include "platform/Animator.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/Canvas.hpp"
#include "platform/Image.hpp"
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/RectTransform.hpp"
#include "platform/SphereCollider.hpp"
#include "platform/Spline.hpp"
#include "platform/Text.hpp"

namespace render {

namespace {
constexpr glm::vec4 kTrackColor{0.93f, 0.74f, 0.80f, 1.0f};
constexpr glm::vec4 kTrackEdge{0.98f, 0.95f, 0.96f, 1.0f};
constexpr float kTrackWidth = 7.0f;

int alignOf(eng::TextAlignment a) {
    return a == eng::TextAlignment::Left ? -1 : a == eng::TextAlignment::Right ? 1 : 0;
}

// The character's clips are drawn procedurally: a pose on top of the animated object's own
// transform, so the game state is never touched.
glm::mat4 poseFor(const eng::Animator& anim) {
    std::string_view clip = anim.currentClipName();
    float t = anim.clipTime();
    glm::mat4 m(1.0f);
    if (clip == "walk" || clip == "run") {
        float s = std::sin(t * 12.0f);
        m = glm::translate(m, {0.0f, std::fabs(s) * 0.08f, 0.0f});
        m = glm::rotate(m, s * 0.06f, {0.0f, 0.0f, 1.0f});
    } else if (clip == "spin") {
        const eng::AnimationClip* c = anim.currentClip();
        float d = c && c->duration > 0.0f ? c->duration : 1.0f;
        m = glm::rotate(m, glm::two_pi<float>() * std::min(t / d, 1.0f), {0.0f, 1.0f, 0.0f});
    } else if (clip == "victory") {
        m = glm::translate(m, {0.0f, std::fabs(std::sin(t * 5.0f)) * 0.3f, 0.0f});
        m = glm::rotate(m, t * 2.0f, {0.0f, 1.0f, 0.0f});
    } else if (clip == "death") {
        m = glm::rotate(m, std::min(t * 4.0f, 1.0f) * glm::half_pi<float>(), {1.0f, 0.0f, 0.0f});
    }
    return m;
}

void wireBox(MeshBatch& b, const glm::mat4& m, glm::vec3 c, glm::vec3 s, glm::vec4 col) {
    glm::vec3 h = s * 0.5f;
    glm::vec3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] =
            glm::vec3(m * glm::vec4(c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1.0f));
    const int e[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (auto& x : e) b.line(p[x[0]], p[x[1]], col);
}
} // namespace

bool SceneRenderer::init(std::string* error) {
    std::string fontFile = findDefaultFont();
    if (fontFile.empty() || !font_.load(fontFile, error)) {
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

void SceneRenderer::draw(eng::World& world, int width, int height, const DebugInfo& debug) {
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    now_ = world.time().time;
    glViewport(0, 0, width, height);
    eng::Camera* cam = eng::findMainCamera(world);
    glm::vec4 sky = cam ? cam->backgroundColor : glm::vec4(0.55f, 0.75f, 0.95f, 1.0f);
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    alpha_ = world.drawAlpha();
    float fieldOfView = 60.0f; // without a camera
    glm::mat4 view(1.0f), proj = glm::perspective(glm::radians(fieldOfView), w / h, 0.3f, 1000.0f);
    eye_ = glm::vec3(0.0f);
    if (cam) {
        view = cam->drawnViewMatrix(alpha_);
        proj = cam->projectionMatrix(w / h);
        fieldOfView = cam->fieldOfViewAt(w / h);
        eye_ = cam->transform().drawnPosition(alpha_);
    }
    pixelsPerUnitAtOne_ = h / (2.0f * std::tan(glm::radians(fieldOfView) * 0.5f));
    glm::mat4 viewProj = proj * view;

    meshes_.begin(fullDetail_ ? ViewVolume{} : ViewVolume(viewProj, eye_, pixelsPerUnitAtOne_));
    overlay_.begin(w, h);
    labels_.begin(w, h);
    canvases_.clear();
    collect(world, viewProj, w, h, debug.on);

    drawCalls_ = meshes_.flush(viewProj, glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f)), eye_);
    drawCalls_ += labels_.flush();
    // Same order as the overlay's hit tests: higher sortOrder on top, then hierarchy order.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](eng::GameObject* a, eng::GameObject* b) {
        return a->getComponent<eng::Canvas>()->sortOrder < b->getComponent<eng::Canvas>()->sortOrder;
    });
    for (auto* c : canvases_)
        if (auto* canvas = c->getComponent<eng::Canvas>(); canvas->isActiveAndEnabled())
            drawCanvas(*c, canvas->scaleFactor);
    if (debug.on) drawDebugText(world, debug, w, h);
    drawCalls_ += overlay_.flush();
    triangles_ = meshes_.lastTriangles() + labels_.lastTriangles() + overlay_.lastTriangles();
    objects_ = meshes_.lastInstances();
}

void SceneRenderer::collect(eng::World& world, const glm::mat4& viewProj, float w, float h, bool debug) {
    for (auto& s : world.loadedScenes())
        for (auto& r : s->roots()) collectObject(*r, viewProj, w, h, debug);
    for (auto& r : world.survivorsScene().roots()) collectObject(*r, viewProj, w, h, debug);
}

void SceneRenderer::collectObject(eng::GameObject& root, const glm::mat4& viewProj, float w, float h, bool debug) {
    std::vector<WalkItem>& stack = walk_; // reused: no allocation per frame once grown
    stack.clear();
    stack.push_back({&root, glm::mat4(1.0f)});
    auto project = [&](glm::vec3 p, glm::vec3& out) {
        glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
        if (c.w <= 0.01f) return false;
        out = glm::vec3((c.x / c.w * 0.5f + 0.5f) * w, (c.y / c.w * 0.5f + 0.5f) * h, c.w);
        return true;
    };
    // Depth of a label or spark, a little toward the camera so the board it is written on does
    // not hide it.
    auto depthOf = [&](glm::vec3 p) {
        glm::vec3 toEye = eye_ - p;
        float len = glm::length(toEye);
        if (len > 1e-4f) p += toEye * (std::min(0.3f, len * 0.5f) / len);
        glm::vec4 c = viewProj * glm::vec4(p, 1.0f);
        return c.w > 1e-4f ? std::clamp(c.z / c.w, -1.0f, 1.0f) : -1.0f;
    };
    while (!stack.empty()) {
        WalkItem it = stack.back();
        stack.pop_back();
        eng::GameObject& o = *it.obj;
        if (!o.activeInHierarchy()) continue;
        if (o.getComponent<eng::Canvas>() && !o.parent()) {
            canvases_.push_back(&o); // overlay: drawn after the 3D pass
            continue;
        }
        // What fixed steps move is drawn between its last two steps; the pose of an animated
        // object turns it and everything below it about its own place. Both carry down the tree.
        glm::mat4 posing = it.posing;
        glm::mat4 at = o.transform().worldMatrix();
        if (o.transform().movedInFixedSteps()) {
            eng::Transform* parent = o.transform().parent();
            glm::mat4 drawn =
                (parent ? parent->worldMatrix() : glm::mat4(1.0f)) * o.transform().drawnLocalMatrix(alpha_);
            posing = posing * drawn * glm::inverse(at);
        }
        if (auto* anim = o.getComponent<eng::Animator>()) posing = posing * at * poseFor(*anim) * glm::inverse(at);
        glm::mat4 model = posing * at;

        for (auto& c : o.components()) {
            if (!c->enabled() || c->isDestroyed()) continue;
            if (auto* mr = dynamic_cast<eng::MeshRenderer*>(c.get())) {
                MeshKind kind = meshKindFromName(mr->mesh);
                meshes_.mesh(kind, model, mr->color);
                if (kind != MeshKind::Plane && kind != MeshKind::Quad) {
                    glm::vec3 p(model[3]);
                    glm::vec3 sc = o.transform().lossyScale();
                    if (p.y > -0.5f && p.y < 6.0f) meshes_.shadow({p.x, 0.0f, p.z}, std::max(sc.x, sc.z) * 0.55f);
                }
            } else if (auto* spline = dynamic_cast<eng::Spline*>(c.get())) {
                float len = spline->length();
                int n = std::max(2, static_cast<int>(len / 1.0f));
                glm::vec3 prevL{}, prevR{};
                for (int i = 0; i <= n; ++i) {
                    float d = len * static_cast<float>(i) / static_cast<float>(n);
                    glm::vec3 p = spline->evaluate(d), t = eng::normalizeOrZero(spline->tangent(d));
                    glm::vec3 side = eng::normalizeOrZero(glm::cross(glm::vec3(0, 1, 0), t)) * (kTrackWidth * 0.5f);
                    glm::vec3 l = p - side + glm::vec3(0, 0.01f, 0), r = p + side + glm::vec3(0, 0.01f, 0);
                    if (i > 0) {
                        glm::vec4 col = (i / 4) % 2 ? kTrackColor : kTrackColor * 0.96f;
                        col.w = 1.0f;
                        meshes_.triangle(prevL, prevR, r, col);
                        meshes_.triangle(prevL, r, l, col);
                        glm::vec3 e(0, 0.02f, 0);
                        glm::vec3 inL = prevL + (prevR - prevL) * 0.04f, inL2 = l + (r - l) * 0.04f;
                        glm::vec3 inR = prevR + (prevL - prevR) * 0.04f, inR2 = r + (l - r) * 0.04f;
                        meshes_.triangle(prevL + e, inL + e, inL2 + e, kTrackEdge);
                        meshes_.triangle(prevL + e, inL2 + e, l + e, kTrackEdge);
                        meshes_.triangle(inR + e, prevR + e, r + e, kTrackEdge);
                        meshes_.triangle(inR + e, r + e, inR2 + e, kTrackEdge);
                    }
                    prevL = l;
                    prevR = r;
                }
            } else if (auto* text = dynamic_cast<eng::TextMesh*>(c.get())) {
                glm::vec3 s;
                glm::vec3 p(model[3]);
                if (project(p, s) && !text->text().empty()) {
                    // fontSize is in world units: scale by perspective to pixels.
                    float px = text->fontSize * pixelsPerUnitAtOne_ / s.z;
                    glm::vec4 col = text->color;
                    labels_.setDepth(depthOf(p));
                    labels_.text(text->text(), {s.x + 2.0f, s.y - 2.0f - px * 0.35f}, px, {0, 0, 0, col.w * 0.5f},
                                 alignOf(text->alignment));
                    labels_.text(text->text(), {s.x, s.y - px * 0.35f}, px, col, alignOf(text->alignment));
                }
            } else if (auto* fx = dynamic_cast<eng::ParticleEffect*>(c.get())) {
                double age = now_ - fx->lastPlayTime();
                if (fx->playCount() > 0 && age >= 0.0 && age < fx->duration) {
                    float k = static_cast<float>(age / std::max(fx->duration, 0.01f));
                    glm::vec3 centre(model[3]);
                    for (int i = 0; i < fx->count; ++i) {
                        float a = static_cast<float>(i) * 2.399f + static_cast<float>(fx->playCount());
                        float up = std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
                        glm::vec3 dir(std::cos(a), 0.4f + up, std::sin(a));
                        glm::vec3 p = centre + dir * (k * 2.0f) + glm::vec3(0, -k * k * 1.5f, 0);
                        glm::vec3 s;
                        if (!project(p, s)) continue;
                        float px = fx->size * pixelsPerUnitAtOne_ / s.z * 1.7f * (1.0f - k * 0.5f);
                        glm::vec4 col = fx->color;
                        col.w *= 1.0f - k;
                        labels_.setDepth(depthOf(p));
                        labels_.quad({s.x, s.y}, {px, px}, col, i % 3 ? Shape::Star : Shape::Circle, a);
                    }
                }
            } else if (debug) {
                if (auto* box = dynamic_cast<eng::BoxCollider*>(c.get())) {
                    wireBox(meshes_, o.transform().worldMatrix(), box->center, box->size,
                            box->isTrigger ? glm::vec4(0.2f, 1.0f, 0.3f, 1.0f) : glm::vec4(1.0f, 0.6f, 0.1f, 1.0f));
                } else if (auto* sph = dynamic_cast<eng::SphereCollider*>(c.get())) {
                    glm::vec3 sc = o.transform().lossyScale();
                    float r = sph->radius * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
                    glm::vec3 cc = o.transform().transformPoint(sph->center);
                    for (int i = 0; i < 24; ++i) {
                        float a0 = glm::two_pi<float>() * static_cast<float>(i) / 24.0f,
                              a1 = a0 + glm::two_pi<float>() / 24.0f;
                        glm::vec4 col(0.2f, 1.0f, 0.9f, 1.0f);
                        meshes_.line(cc + r * glm::vec3(std::cos(a0), 0, std::sin(a0)),
                                     cc + r * glm::vec3(std::cos(a1), 0, std::sin(a1)), col);
                        meshes_.line(cc + r * glm::vec3(std::cos(a0), std::sin(a0), 0),
                                     cc + r * glm::vec3(std::cos(a1), std::sin(a1), 0), col);
                    }
                } else if (auto* route = dynamic_cast<BezierRoute*>(c.get())) {
                    if (route->hasControlPoints()) {
                        glm::vec3 pts[33];
                        route->sampleCurve(pts);
                        for (int i = 0; i + 1 < 33; ++i) meshes_.line(pts[i], pts[i + 1], {1.0f, 0.9f, 0.2f, 1.0f});
                        auto cp = route->controlPointPositions();
                        meshes_.line(cp[0], cp[1], {0.6f, 0.6f, 1.0f, 1.0f});
                        meshes_.line(cp[2], cp[3], {0.6f, 0.6f, 1.0f, 1.0f});
                        for (auto& p : cp)
                            wireBox(meshes_, glm::mat4(1.0f), p, glm::vec3(0.3f), {1.0f, 1.0f, 1.0f, 1.0f});
                        for (auto& p : route->indicatorSpheres())
                            wireBox(meshes_, glm::mat4(1.0f), p, glm::vec3(route->IndicatorSphereSize),
                                    {1.0f, 0.5f, 0.2f, 1.0f});
                    }
                } else if (auto* face = dynamic_cast<FacingTheTarget*>(c.get())) {
                    auto axes = face->limitAxes();
                    if (axes[0] || axes[1] || axes[2]) {
                        glm::vec3 lo = face->limitMin(), hi = face->limitMax();
                        for (int a = 0; a < 3; ++a)
                            if (!axes[static_cast<size_t>(a)]) {
                                lo[a] = o.transform().position()[a] - 1.0f;
                                hi[a] = lo[a] + 2.0f;
                            }
                        wireBox(meshes_, glm::mat4(1.0f), (lo + hi) * 0.5f, hi - lo, {1.0f, 0.3f, 0.8f, 1.0f});
                    }
                }
            }
        }
        auto& kids = o.children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back({k->get(), posing});
    }
}

void SceneRenderer::drawCanvas(eng::GameObject& root, float scale) {
    // Painter's order: parents before children, children in child order.
    std::vector<eng::GameObject*>& stack = canvasWalk_;
    stack.assign(1, &root);
    while (!stack.empty()) {
        eng::GameObject& o = *stack.back();
        stack.pop_back();
        if (!o.activeInHierarchy()) continue;
        auto* rect = o.getComponent<eng::RectTransform>();
        glm::vec3 p = o.transform().position();
        glm::vec3 ls = o.transform().lossyScale();
        glm::vec2 size = rect ? rect->size * glm::vec2(ls.x, ls.y) : glm::vec2(100.0f * ls.x, 100.0f * ls.y);
        if (auto* img = o.getComponent<eng::Image>(); img && img->isActiveAndEnabled()) {
            float angle = glm::radians(o.transform().eulerAngles().z);
            overlay_.quad({p.x, p.y}, size, img->color, shapeFromSprite(img->sprite), angle);
        }
        if (auto* text = o.getComponent<eng::Text>(); text && text->isActiveAndEnabled() && !text->text().empty()) {
            float px = text->fontSize * ls.y;
            int align = alignOf(text->alignment);
            glm::vec2 anchor{p.x, p.y - px * 0.35f};
            if (align < 0) anchor.x -= size.x * 0.5f;
            if (align > 0) anchor.x += size.x * 0.5f;
            overlay_.text(text->text(), anchor, px, text->color, align);
        }
        (void)scale;
        auto& kids = o.children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(k->get());
    }
}

void SceneRenderer::drawDebugText(eng::World& world, const DebugInfo& debug, float w, float h) {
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
