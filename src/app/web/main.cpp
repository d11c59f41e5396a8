// Browser front end: WebGL2 on the page's canvas, touch and mouse as the primary pointer, the
// frame as a per-frame callback. Touches follow the first finger by its identifier, so a second
// finger never takes over the steering; a cancelled touch is a release.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/App.hpp"
#include "app/web/LocalStorageStore.hpp"
#include "app/web/PageParams.hpp"
#include "app/web/PageSound.hpp"
#include "app/web/PageState.hpp"
#include "app/web/PointerAnchor.hpp"
#include "app/web/Probe.hpp"
#include "platform/World.hpp"

namespace {

struct Web {
    app::App game;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double lastTime = 0.0;
    bool hidden = false;
    bool contextLost = false;
    bool mouseHeld = false;
    int fingerId = -1; // the touch that steers, or -1
    int width = 1, height = 1;
    double pixelRatio = 1.0;
    bool drewFirstFrame = false;
    int speed = 1;        // game frames per display frame (fast-forward of the bot or a proof run)
    long long played = 0; // game frames; ?frames=N holds the Nth on the canvas
    bool touched = false; // browsers let sound start only after the first touch or click
    app::PageState page;
    app::PointerAnchor anchor; // a resize under a held finger is no drag
};

EM_JS(void, runner_notice, (const char* line), {
    if (window.runnerNotice) window.runnerNotice(UTF8ToString(line));
});
EM_JS(void, runner_failed, (const char* why), {
    if (window.runnerFailed) window.runnerFailed(UTF8ToString(why));
});
EM_JS(void, runner_console_log, (const char* line), { console.log(UTF8ToString(line)); });
EM_JS(void, runner_tell_page, (int running, int levelPanel), {
    if (window.runnerRunning) window.runnerRunning(!!running);
    if (window.runnerLevelPanel) window.runnerLevelPanel(!!levelPanel);
});
// Start-up marks for the page's timeline (web/bench/first-frame.mjs reads them).
EM_JS(void, runner_mark, (const char* name), { performance.mark("runway:" + UTF8ToString(name)); });
EM_JS(void, runner_game_ready, (), {
    if (window.runnerReady) window.runnerReady();
});

// Canvas size in device pixels: CSS size times the device pixel ratio, capped at 2.
void resize(Web& w) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), 2.0);
    int pw = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    int ph = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    if (pw != w.width || ph != w.height || ratio != w.pixelRatio) {
        w.anchor.canvasChanged();
        w.pixelRatio = ratio;
        w.width = pw;
        w.height = ph;
        // Setting a canvas's size clears and reallocates it even to the same size: only on a change.
        int cw = 0, ch = 0;
        emscripten_get_canvas_element_size("#canvas", &cw, &ch);
        if (cw != pw || ch != ph) emscripten_set_canvas_element_size("#canvas", pw, ph);
    }
}

// Page coordinates (CSS pixels from the top left of the canvas) to ours (device pixels, origin
// bottom left).
eng::Vec2 toPixels(const Web& w, double cssX, double cssY) {
    return {static_cast<float>(cssX * w.pixelRatio), static_cast<float>(w.height - cssY * w.pixelRatio)};
}

// Inside a touch or click handler: the one place the page may start its sound.
void firstTouch(Web& w) {
    if (w.touched) return;
    w.touched = true;
    app::startPageSound(w.game.world());
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    Web& w = *static_cast<Web*>(user);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHEND) firstTouch(w);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        eng::Vec2 p = toPixels(w, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (w.fingerId < 0) {
                w.fingerId = t.identifier;
                p = w.anchor.press(p);
                w.game.pointerDown(p.x, p.y);
            }
        } else if (t.identifier == w.fingerId) {
            p = w.anchor.move(p);
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                w.game.pointerMove(p.x, p.y);
            } else { // touchend or touchcancel: both release
                w.game.pointerMove(p.x, p.y);
                w.game.pointerUp();
                w.anchor.release();
                w.fingerId = -1;
            }
        }
    }
    return EM_TRUE; // no scrolling, zooming or synthetic mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    Web& w = *static_cast<Web*>(user);
    if (w.fingerId >= 0) return EM_TRUE;
    eng::Vec2 p = toPixels(w, static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
        firstTouch(w);
        w.mouseHeld = true;
        p = w.anchor.press(p);
        w.game.pointerDown(p.x, p.y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        p = w.anchor.move(p);
        w.game.pointerMove(p.x, p.y);
    } else if ((type == EMSCRIPTEN_EVENT_MOUSEUP || type == EMSCRIPTEN_EVENT_MOUSELEAVE) && w.mouseHeld) {
        w.mouseHeld = false;
        p = w.anchor.move(p);
        w.game.pointerMove(p.x, p.y);
        w.game.pointerUp();
        w.anchor.release();
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    Web& w = *static_cast<Web*>(user);
    std::string k = e->key; // the browser's name, an alias of ours (KeyNames.hpp)
    if (k == "F1")
        w.game.toggleDebug();
    else
        w.game.keyUp(k);
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Web& w = *static_cast<Web*>(user);
    w.hidden = e->hidden;
    if (!w.hidden) {
        w.lastTime = emscripten_get_now(); // resume without a jump in time
        w.game.keyUp("pause");             // and open the pause menu if she was running
    }
    app::pagePausedSound(w.game.world(), w.hidden, w.touched);
    return EM_TRUE;
}

EM_BOOL onContextLost(int, const void*, void* user) {
    static_cast<Web*>(user)->contextLost = true;
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* user) {
    Web& w = *static_cast<Web*>(user);
    emscripten_webgl_make_context_current(w.context);
    std::string error;
    if (!w.game.initGraphics(&error)) std::fprintf(stderr, "webgl restore: %s\n", error.c_str());
    w.contextLost = false;
    w.lastTime = emscripten_get_now();
    return EM_TRUE;
}

// Opening the speakers and making the clips takes longer than the whole first frame, and no sound
// may play before the first touch anyway: the page shows its first frame without them.
void attachSoundLater(void* user) {
    Web& w = *static_cast<Web*>(user);
    app::attachPageSound(w.game.world());
    app::pagePausedSound(w.game.world(), w.hidden, w.touched); // touched or hidden meanwhile
}

void frame(void* user) {
    Web& w = *static_cast<Web*>(user);
    double now = emscripten_get_now();
    if (w.hidden || w.contextLost) {
        w.lastTime = now;
        return;
    }
    float dt = static_cast<float>((now - w.lastTime) / 1000.0);
    w.lastTime = now;
    long long runs = w.speed;
    if (long long limit = w.game.options().frames; limit >= 0) runs = std::min(runs, limit - w.played);
    if (runs <= 0) return; // held: a test compares this frame with the window's
    resize(w);
    for (long long i = 1; i < runs; ++i) w.game.frame(dt, w.width, w.height, false); // fast-forward
    w.game.frame(dt, w.width, w.height);
    w.played += runs;
    if (app::PageState now = app::pageState(w.game.world()); !(now == w.page)) {
        w.page = now;
        runner_tell_page(now.running, now.levelPanel);
    }
    if (!w.drewFirstFrame) {
        w.drewFirstFrame = true;
        EM_ASM({
            window.runnerFirstFrame = performance.now();
            if (window.runnerDrewFirstFrame) window.runnerDrewFirstFrame();
        });
        emscripten_async_call(attachSoundLater, &w, 0); // after this frame reaches the screen
    }
}

// WebGL2 on the page's canvas, made current and sized.
bool makeContext(Web& w) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    // Sharp screens hide the jaggies and phones pay for multisampling in fill rate, so only
    // low-density screens get it. The page asks for the same attributes (web/index.html).
    attrs.antialias = emscripten_get_device_pixel_ratio() < 1.5 ? EM_TRUE : EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.enableExtensionsByDefault = EM_FALSE; // plain WebGL2 is all we draw with; enabling them all is slow
    attrs.alpha = EM_FALSE;
    w.context = emscripten_webgl_create_context("#canvas", &attrs);
    if (w.context <= 0) return false;
    runner_mark("context");
    emscripten_webgl_make_context_current(w.context);
    resize(w);
    return true;
}

// Levels are the build list's scenes after the start scene.
int levelCount() {
    eng::World list;
    std::string error;
    if (!list.loadBuildList("/assets/build.json", &error)) return 1; // the start reports it
    return std::max(1, list.sceneCountInBuildSettings() - 1);
}

} // namespace

// Called from the page's runnerProbe(); the state lives in the string until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_probe(void* user) {
    static std::string last; // owned here so JavaScript can read it after we return
    last = app::probeState(static_cast<Web*>(user)->game.world());
    return last.c_str();
}

int main() {
    runner_mark("main");
    static Web web; // lives for the page; the callbacks get it as their user pointer

    app::Options options;
    options.scenes = "/assets";
    options.lastLevel = levelCount();
    std::vector<std::string> notices;
    app::applyPageQuery(app::pageParam, options, notices);
    web.speed = options.speed;
    app::FrontEndServices services;
    // The page's files are packaged into its virtual file system.
    services.assets = eng::fileAssets();
    services.prefs = std::make_unique<app::LocalStorageStore>("runway-runner.");
    if (options.level > 0) services.prefs->setInt("kacincilevel", options.level);
    services.clockSeed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
    std::string error;
    bool started = web.game.start(options, std::move(services), &error);
    runner_mark("scene");
    // The context after the first scene: the page starts the GPU side meanwhile and has usually
    // made this context by now, with the same attributes (web/index.html), so this gets that one.
    if (started && !makeContext(web)) {
        EM_ASM({
            if (window.runnerNoWebGL) window.runnerNoWebGL();
        });
        return 1;
    }
    if (!started || !web.game.initGraphics(&error)) {
        std::fprintf(stderr, "runway: %s\n", error.c_str());
        runner_failed(error.c_str());
        return 1;
    }
    runner_mark("graphics");
    for (const std::string& line : notices) runner_notice(line.c_str());
    if (options.logToConsole)
        web.game.world().log().addSink([](std::string_view l) { runner_console_log(std::string(l).c_str()); });

    emscripten_set_touchstart_callback("#canvas", &web, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#canvas", &web, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#canvas", &web, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", &web, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback("#canvas", &web, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback("#canvas", &web, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback("#canvas", &web, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback("#canvas", &web, EM_TRUE, onMouse);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &web, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(&web, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback("#canvas", &web, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", &web, EM_TRUE, onContextRestored);

    EM_ASM(
        {
            window.runnerProbe = function() { return JSON.parse(UTF8ToString(Module._runner_probe($0))); };
        },
        &web);
    web.lastTime = emscripten_get_now();
    runner_game_ready();
    emscripten_set_main_loop_arg(frame, &web, 0, EM_FALSE);
    return 0;
}
