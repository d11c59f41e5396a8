// Desktop front end: a GLFW window with an OpenGL ES 3 context. The left mouse button and the
// cursor are the primary pointer; keys are passed by name. The frame is one callback, the same
// shape the browser build drives.
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/common/App.hpp"
#include "app/common/Progress.hpp"
#include "app/common/Speakers.hpp"
#include "app/desktop/WindowSamples.hpp"
#include "platform/FileKeyValueStore.hpp"
#include "platform/Printable.hpp"

namespace {

// What main, frame and the GLFW callbacks share. The callbacks reach it through the window's user
// pointer, so it has to stay at one address while the window is open.
struct Desktop {
    GLFWwindow* window = nullptr;
    app::App game;
    double lastTime = 0.0;
    bool mouseHeld = false;
    bool failed = false; // the run ended in an error (an unwritable screenshot), not a plain exit
};

// Returns an empty string for a key without a name here, and the key callback then passes nothing
// on.
std::string keyName(int key) {
    switch (key) {
        case GLFW_KEY_SPACE:
            return "space";
        case GLFW_KEY_ESCAPE:
            return "escape";
        case GLFW_KEY_ENTER:
            return "return";
        case GLFW_KEY_TAB:
            return "tab";
        case GLFW_KEY_BACKSPACE:
            return "backspace";
        case GLFW_KEY_LEFT:
            return "left";
        case GLFW_KEY_RIGHT:
            return "right";
        case GLFW_KEY_UP:
            return "up";
        case GLFW_KEY_DOWN:
            return "down";
        default:
            break;
    }
    // GLFW numbers letters and digits in sequence, so the offset from the first gives the
    // character: GLFW_KEY_D is 3 past GLFW_KEY_A and becomes "d".
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return std::string(1, static_cast<char>('a' + (key - GLFW_KEY_A)));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return std::string(1, static_cast<char>('0' + (key - GLFW_KEY_0)));
    return {};
}

// Cursor position in framebuffer pixels with the origin at the bottom left.
void cursorPixels(GLFWwindow* w, double cx, double cy, float& x, float& y) {
    int ww, wh, fw, fh;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    // GLFW reports the cursor in window units, which differ from pixels on a scaled screen. An
    // 800x600 window with a 1600x1200 framebuffer gives 2 for both, so a cursor at (100, 50)
    // becomes (200, 1100). A window of zero size uses 1 and avoids the division.
    double sx = ww > 0 ? double(fw) / ww : 1.0, sy = wh > 0 ? double(fh) / wh : 1.0;
    x = static_cast<float>(cx * sx);
    y = static_cast<float>(fh - cy * sy);
}

// One display frame; returns false when the game should stop.
bool frame(Desktop& d) {
    // The input callbacks run inside this call, so their events reach the game before the frame
    // below.
    glfwPollEvents();
    if (glfwWindowShouldClose(d.window)) return false;
    double now = glfwGetTime();
    float dt = static_cast<float>(now - d.lastTime);
    d.lastTime = now;
    int fw, fh;
    glfwGetFramebufferSize(d.window, &fw, &fh);
    d.game.frame(dt, fw, fh);
    // Checked before the swap, because the back buffer's contents are undefined once it has been
    // swapped.
    if (d.game.finished()) {
        if (!d.game.options().screenshot.empty()) {
            std::string error;
            if (!d.game.screenshot(d.game.options().screenshot, fw, fh, &error)) {
                std::fprintf(stderr, "runway: %s\n", eng::printable(error).c_str());
                d.failed = true;
            }
        }
        return false;
    }
    glfwSwapBuffers(d.window);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine line = app::parseCommandLine(app::FrontEnd::Window, argc, argv);
    if (line.outcome == app::CommandLine::Outcome::Help) {
        std::fputs(line.message.c_str(), stdout);
        return 0;
    }
    if (line.outcome == app::CommandLine::Outcome::Bad) {
        std::fprintf(stderr, "runway: %s\n", eng::printable(line.message).c_str());
        return 2;
    }
    app::Options& options = line.options;
    if (options.scenes.empty()) options.scenes = RUNNER_DEFAULT_ASSETS;
    // Settled before the reset branch, so a reset and a normal run work on the same file.
    const std::filesystem::path prefsFile = options.prefs.empty() ? eng::FileKeyValueStore::defaultPath("runway-runner")
                                                                  : std::filesystem::path(options.prefs);
    if (options.resetProgress) { // needs no window
        bool failed = false;
        // Any message from the store marks the reset as failed, which makes the exit code 1 and
        // holds back the success line.
        eng::FileKeyValueStore store(prefsFile, [&](const std::string& m) {
            std::fprintf(stderr, "prefs: %s\n", m.c_str());
            failed = true;
        });
        int removed = app::resetProgress(store);
        if (failed) return 1;
        std::printf("runway: progress reset in %s (%d entries cleared)\n", prefsFile.string().c_str(), removed);
        return 0;
    }

    if (!glfwInit()) {
        std::fprintf(stderr,
                     "runway: no display here. Try the browser build (scripts/play.sh --web) or the headless runner "
                     "(runner --headless --help).\n");
        return 1;
    }
    // Samples are fixed when a window is created, so they are chosen first. The probe ends by
    // restoring GLFW's default hints, so the hints for the real window must be set after it.
    int samples = options.msaa ? *options.msaa : app::probeDefaultSamples();
    app::contextHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, samples);
    Desktop d;
    d.window = glfwCreateWindow(options.width, options.height, "Runway Runner", nullptr, nullptr);
    if (!d.window) {
        std::fprintf(stderr,
                     "runway: cannot open an OpenGL ES 3 window here. Try the browser build or the headless runner.\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(d.window);
    // With 1 each swap waits for a screen refresh; a screenshot run does not wait.
    glfwSwapInterval(options.screenshot.empty() ? 1 : 0);

    app::FrontEndServices services;
    services.assets = eng::fileAssets();
    services.prefs = std::make_unique<eng::FileKeyValueStore>(
        prefsFile, [](const std::string& m) { std::fprintf(stderr, "prefs: %s\n", m.c_str()); });
    // Session::start falls back on this only when neither the options nor the script give a seed.
    services.clockSeed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::string error;
    // The || keeps initGraphics from running after a failed start. The context was made current
    // above, before any graphics setup.
    if (!d.game.start(options, std::move(services), &error) || !d.game.initGraphics(&error)) {
        std::fprintf(stderr, "runway: %s\n", eng::printable(error).c_str());
        glfwDestroyWindow(d.window);
        glfwTerminate();
        return 2;
    }

    if (!options.silent) app::attachSpeakers(d.game.world());

    // GLFW takes plain function pointers, so the lambdas below cannot capture d and fetch it from
    // the window instead. The pointer must be set before events are polled.
    glfwSetWindowUserPointer(d.window, &d);
    glfwSetMouseButtonCallback(d.window, [](GLFWwindow* w, int button, int action, int) {
        auto& dd = *static_cast<Desktop*>(glfwGetWindowUserPointer(w));
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        double cx, cy;
        // The button callback carries no position, so it is asked for here.
        glfwGetCursorPos(w, &cx, &cy);
        float x, y;
        cursorPixels(w, cx, cy, x, y);
        if (action == GLFW_PRESS) {
            dd.mouseHeld = true;
            dd.game.pointerDown(x, y);
        } else if (action == GLFW_RELEASE && dd.mouseHeld) {
            // A release counts only after a press this window saw; a button pressed elsewhere and
            // let go here does nothing.
            dd.mouseHeld = false;
            // Moves the pointer first, so the drag ends where the button was let go.
            dd.game.pointerMove(x, y);
            dd.game.pointerUp();
        }
    });
    glfwSetCursorPosCallback(d.window, [](GLFWwindow* w, double cx, double cy) {
        auto& dd = *static_cast<Desktop*>(glfwGetWindowUserPointer(w));
        float x, y;
        cursorPixels(w, cx, cy, x, y);
        dd.game.pointerMove(x, y);
    });
    glfwSetKeyCallback(d.window, [](GLFWwindow* w, int key, int, int action, int) {
        auto& dd = *static_cast<Desktop*>(glfwGetWindowUserPointer(w));
        // Keys act on release, so holding F1 down toggles the debug view once, not on every
        // repeat.
        if (action != GLFW_RELEASE) return;
        if (key == GLFW_KEY_F1) {
            dd.game.toggleDebug();
            return;
        }
        std::string name = keyName(key);
        if (!name.empty()) dd.game.keyUp(name);
    });

    // Starts the clock after loading. From the initial 0.0, a two second start would make the
    // first frame's delta about two seconds.
    d.lastTime = glfwGetTime();
    while (frame(d)) {}
    glfwDestroyWindow(d.window);
    glfwTerminate();
    // Closing the window or finishing normally gives 0; a screenshot that could not be saved gives
    // 1.
    return d.failed ? 1 : 0;
}
