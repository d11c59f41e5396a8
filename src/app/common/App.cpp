// Interactive front-end core: input recording, log ring, the frame and its drawing.
#include "app/common/App.hpp"

#include <cstdio>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/Log.hpp"
#include "render/Gl.hpp"

namespace app {

namespace {
void writeLine(std::FILE* f, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
}
} // namespace

// Opens both files before the session starts, so a bad path fails before a scene is loaded and the
// first log lines already reach the file. The callbacks capture this, so the App must stay at its
// address while the session can call them.
bool App::start(const Options& options, FrontEndServices services, std::string* error) {
    options_ = options;
    debug_ = options.debug;
    if (!options.logFile.empty()) {
        logFile_.reset(std::fopen(options.logFile.c_str(), "w"));
        if (!logFile_) {
            *error = "cannot write " + options.logFile;
            return false;
        }
    }
    if (!options.record.empty()) {
        recordFile_.reset(std::fopen(options.record.c_str(), "w"));
        if (!recordFile_) {
            *error = "cannot write " + options.record;
            return false;
        }
    }
    services.log = [this](std::string_view line) {
        ring_.push(line);
        if (logFile_) writeLine(logFile_.get(), line);
    };
    services.error = [this](std::string_view m) {
        // A string_view need not end in a null byte, so the length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
        ring_.push(std::string("error: ").append(m));
    };
    services.report = [this](const std::string& line) {
        std::printf("%s\n", line.c_str());
        ring_.push(line);
    };
    if (!session_.start(options, std::move(services), error)) {
        if (error->empty()) *error = "the first scene cannot be loaded: " + world().lastError();
        return false;
    }
    // The header waits for the session because the seed is read from it. The seed goes in twice:
    // in the replay command, and as an event of frame 0.
    if (recordFile_) {
        const auto s = static_cast<unsigned long long>(session_.seed());
        std::fprintf(recordFile_.get(),
                     "# recorded input; replay: runner --headless --seed %llu --input %s\n0 seed %llu\n", s,
                     options.record.c_str(), s);
        // Recorded as polled, so scripted and real input are written alike, at the frame that saw them.
        world().input().setObserver([this](const eng::InputEvent& e) { recordEvent(e); });
    }
    return true;
}

bool App::initGraphics(std::string* error) { return renderer_.init(error, world().assetSource()); }

// Puts the current frame number before the line. Without a record file it does nothing, so callers
// need not check.
void App::record(const std::string& line) {
    if (!recordFile_) return;
    std::fprintf(recordFile_.get(), "%lld ", frameIndex_);
    writeLine(recordFile_.get(), line);
}

void App::pointerDown(float x, float y) { world().input().queueDown({x, y}); }
void App::pointerMove(float x, float y) { world().input().queueMove({x, y}); }
void App::pointerUp() { world().input().queueUp(); }
void App::keyUp(const std::string& name) { world().input().queueKeyUp(name); }

void App::recordEvent(const eng::InputEvent& e) {
    using K = eng::InputEvent::Kind;
    switch (e.kind) {
        case K::Down:
            record("down " + eng::formatFloat(e.position.x) + " " + eng::formatFloat(e.position.y));
            break;
        case K::Move:
            record("move " + eng::formatFloat(e.position.x) + " " + eng::formatFloat(e.position.y));
            break;
        case K::Up:
            record("up");
            break;
        case K::Cancel:
            record("cancel");
            break;
        case K::KeyUp:
            record("keyup " + e.key);
            break;
    }
}

void App::frame(float realDelta, int width, int height, bool draw) {
    eng::Vec2 scale(1.0f);
    // Stretches script positions to the real window: a script for 540x960 played at 1080x1920 gets
    // a scale of 2 on both axes.
    if (options_.scriptScreen)
        scale = {static_cast<float>(width) / options_.scriptScreen->x,
                 static_cast<float>(height) / options_.scriptScreen->y};
    // The returned delta, not the one passed in, drives the world and is recorded.
    const float dt = session_.feedScript(frameIndex_, options_.fixedDelta.value_or(realDelta), scale);
    // Written only on change, so a steady delta costs one line. The start value of -1 makes a
    // first delta of zero or more count as a change.
    if (dt != lastDelta_) {
        record("dt " + eng::formatFloat(dt));
        lastDelta_ = dt;
    }
    if (width != recordedWidth_ || height != recordedHeight_) {
        record("screen " + std::to_string(width) + " " + std::to_string(height));
        recordedWidth_ = width;
        recordedHeight_ = height;
    }
    eng::World& w = world();
    // The size must be set before the bot steps, since the bot places its finger by it, and the
    // bot must queue its events before the world's frame runs.
    w.input().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    session_.stepBot();
    w.frame(dt);
    // A running average of the clock's delta, unaffected by a fixed one. It starts at 0 and
    // climbs: at a steady 16 ms it reads 1.6, then 3.04.
    frameMs_ = frameMs_ * 0.9f + realDelta * 1000.0f * 0.1f;
    if (draw) {
        render::DebugInfo info{debug_, frameMs_, &ring_};
        renderer_.draw(w, width, height, info);
    }
    // Raised last, so everything recorded during this frame carries its number.
    ++frameIndex_;
    // Flushed each frame, so a crash loses at most the frame in progress.
    if (recordFile_) std::fflush(recordFile_.get());
}

bool App::screenshot(const std::string& file, int width, int height, std::string* error) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL hands back the bottom row first, while PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) {
        *error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace app
