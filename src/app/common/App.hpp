// One running game for an interactive front end (window or browser): the session, its renderer,
// the log ring, recorded input. The front end calls frame() once per display frame and forwards
// pointer and key events; nothing here knows about GLFW or the browser.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/common/Options.hpp"
#include "app/common/Session.hpp"
#include "platform/LogRing.hpp"
#include "platform/World.hpp"
#include "render/SceneRenderer.hpp"

namespace app {

class App {
public:
    // Sets up the session and loads the first scene; false with a message on bad data. The log,
    // error and report lines go to the log ring (and --log's file), whatever services says.
    bool start(const Options& options, FrontEndServices services, std::string* error);
    // Creates GL resources; call with a current context (again after a lost context).
    bool initGraphics(std::string* error);

    // Pointer in framebuffer pixels, origin bottom left.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    void keyUp(const std::string& name);
    void toggleDebug() { debug_ = !debug_; }

    // Plays one frame of realDelta seconds (the clock's, unless the options fix it) and draws it.
    void frame(float realDelta, int width, int height, bool draw = true);
    bool finished() const { return options_.frames >= 0 && frameIndex_ >= options_.frames; }
    // Writes the framebuffer as PNG; false with a message on failure.
    bool screenshot(const std::string& file, int width, int height, std::string* error);

    eng::World& world() { return session_.world(); }
    const Options& options() const { return options_; }

private:
    void record(const std::string& line);
    void recordEvent(const eng::InputEvent& e);

    Options options_;
    Session session_;
    render::SceneRenderer renderer_;
    eng::LogRing ring_{40};
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // C stdio, not fstreams: those would bring libc++'s locale machinery into the page's code.
    std::unique_ptr<std::FILE, FileCloser> logFile_;
    std::unique_ptr<std::FILE, FileCloser> recordFile_;
    long long frameIndex_ = 0;
    float lastDelta_ = -1.0f;
    float frameMs_ = 0.0f;
    bool debug_ = false;
    int recordedWidth_ = -1, recordedHeight_ = -1;
};

} // namespace app
