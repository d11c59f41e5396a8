// What a player's frame costs: a visible 1080x1920 window with the game's own settings (its
// samples per pixel, presented every frame, vsync off), drawing the benchmark scene, an empty
// frame and every shipped level. Run under Xvfb beside the peer benchmark, alternately:
//   xvfb-run -a -s "-screen 0 1080x1920x24" build-release/render_bench [options] [case ...]
// Cases: empty, scene, level1 ... level8 (default: all). Options: --msaa N, --frames N,
// --shots DIR (a PNG of each case at its 100th frame), --full-detail (every mesh sent at full
// detail, seen or not: the frame before culling). One line per case:
//   RESULT case=... median_ms=... p95_ms=... draw_calls=... objects=... triangles=... ...
// The counts are the worst frame's; vmhwm_mb is the process's peak so far.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

#include "BenchScene.hpp"
#include "app/desktop/WindowSamples.hpp"
#include "game/GameComponents.hpp"
#include "render/SceneRenderer.hpp"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Result {
    std::vector<double> ms;
    int drawCalls = 0, objects = 0;
    long triangles = 0;
};

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void writeShot(const std::string& file) {
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4))
        std::fprintf(stderr, "render_bench: cannot write %s\n", file.c_str());
}

// Sets the world up for a case; false when there is no such case.
bool setUp(eng::World& world, const std::string& name, std::string* error) {
    game::setUpWorld(world);
    world.input().setScreenSize({float(kWidth), float(kHeight)});
    if (name == "scene" || name == "empty") {
        nlohmann::json scene = {{"objects", render_bench::benchSceneObjects(name == "empty")}};
        if (!world.loadSceneData(scene, "bench", 0, eng::LoadMode::Replace)) {
            *error = world.lastError();
            return false;
        }
        world.applySceneChanges();
        return true;
    }
    if (name.rfind("level", 0) != 0) return false;
    int level = std::atoi(name.c_str() + 5);
    world.prefs().setInt("kacincilevel", level);
    if (!world.loadBuildList(RUNNER_SOURCE_DIR "/assets/build.json", error)) return false;
    if (level < 1 || level >= world.sceneCountInBuildSettings()) return false;
    world.loadScene(0);
    for (int i = 0; i < 140; ++i) world.frame(1.0f / 60.0f); // the start scene's delay
    world.input().queueDown({540.0f, 700.0f});               // tap and hold: the run goes on
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
    return true;
}

bool runCase(GLFWwindow* window, const std::string& name, int frames, const std::string& shots, bool fullDetail,
             Result& out) {
    eng::World world;
    std::string error;
    if (!setUp(world, name, &error)) {
        std::fprintf(stderr, "render_bench: no case %s %s\n", name.c_str(), error.c_str());
        return false;
    }
    render::SceneRenderer renderer;
    if (!renderer.init(&error)) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return false;
    }
    renderer.setFullDetail(fullDetail);
    bool benchScene = name == "scene" || name == "empty";
    const int warmUp = 10;
    out.ms.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < warmUp + frames; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        glfwPollEvents();
        if (benchScene) render_bench::advanceBenchScene(world, f);
        world.frame(1.0f / 60.0f);
        renderer.draw(world, kWidth, kHeight, {});
        if (f == 100 && !shots.empty()) writeShot(shots + "/" + name + ".png");
        glfwSwapBuffers(window);
        auto t1 = std::chrono::steady_clock::now();
        if (f < warmUp) continue;
        out.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        out.drawCalls = std::max(out.drawCalls, renderer.lastDrawCalls());
        out.objects = std::max(out.objects, renderer.lastObjects());
        out.triangles = std::max(out.triangles, renderer.lastTriangles());
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> cases;
    int frames = 300, msaa = -1;
    std::string shots;
    bool fullDetail = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--msaa" && i + 1 < argc)
            msaa = std::atoi(argv[++i]);
        else if (a == "--full-detail")
            fullDetail = true;
        else if (a == "--shots" && i + 1 < argc)
            shots = argv[++i];
        else
            cases.push_back(a);
    }
    if (cases.empty()) {
        cases = {"empty", "scene"};
        for (int l = 1; l <= 8; ++l) cases.push_back("level" + std::to_string(l));
    }
    if (!glfwInit()) {
        std::fprintf(stderr, "render_bench: no display (run under xvfb-run)\n");
        return 1;
    }
    int samples = msaa >= 0 ? msaa : app::probeDefaultSamples();
    app::contextHints();
    glfwWindowHint(GLFW_SAMPLES, samples);
    GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, "render bench", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "render_bench: no OpenGL ES 3 window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(window, &fw, &fh);
    int status = 0;
    for (auto& name : cases) {
        Result r;
        if (!runCase(window, name, frames, shots, fullDetail, r)) {
            status = 2;
            continue;
        }
        std::vector<double> s = r.ms;
        std::sort(s.begin(), s.end());
        double sum = 0;
        for (double v : s) sum += v;
        std::printf("RESULT case=%s frames=%zu mean_ms=%.3f median_ms=%.3f p95_ms=%.3f draw_calls=%d objects=%d "
                    "triangles=%ld samples=%d vmhwm_mb=%.1f render=%dx%d\n",
                    name.c_str(), s.size(), sum / double(s.size()), s[s.size() / 2], s[s.size() * 95 / 100],
                    r.drawCalls, r.objects, r.triangles, samples, double(peakMemoryKb()) / 1024.0, fw, fh);
        std::fflush(stdout);
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return status;
}
