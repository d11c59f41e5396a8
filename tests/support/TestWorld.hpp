// Test fixture: a World with every component class and service, built from a few lines of
// scene JSON, stepped frame by frame, with the log and engine errors captured.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameComponents.hpp"
#include "platform/World.hpp"

namespace testing_support {

class TestWorld {
public:
    eng::World world;
    std::vector<std::string> errors;

    TestWorld() {
        game::setUpWorld(world);
        world.log().capture(true);
        world.setErrorSink([this](std::string_view m) { errors.emplace_back(m); });
    }
    ~TestWorld() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // Loads scene JSON text (an object with "objects") as the only scene; false on error.
    bool load(std::string_view sceneJson, int buildIndex = 0, std::string name = "test") {
        auto data = nlohmann::json::parse(sceneJson, nullptr, false);
        if (data.is_discarded()) {
            errors.push_back("test scene is not JSON");
            return false;
        }
        if (!world.loadSceneData(data, std::move(name), buildIndex, eng::LoadMode::Replace)) return false;
        world.applySceneChanges();
        return true;
    }

    // Writes these scenes to a temporary folder as the build list (index = position).
    void setBuildScenes(const std::vector<std::string>& scenesJson) {
        if (dir_.empty()) {
            static int counter = 0;
            dir_ = std::filesystem::temp_directory_path() /
                ("runner-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
            std::filesystem::create_directories(dir_);
        }
        std::vector<eng::BuildEntry> entries;
        for (size_t i = 0; i < scenesJson.size(); ++i) {
            auto path = dir_ / ("scene" + std::to_string(i) + ".json");
            std::ofstream(path) << scenesJson[i];
            entries.push_back({"scene" + std::to_string(i), path.string()});
        }
        world.setBuildList(std::move(entries));
    }
    // Loads a build index now (replacing), as the game's first frame would.
    bool loadBuildIndex(int index) {
        if (!world.loadScene(index)) return false;
        world.applySceneChanges();
        return true;
    }

    void frames(int n, float realDelta = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.frame(realDelta);
    }
    // Frames whose scaled delta is exactly one fixed step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            float scale = world.time().timeScale;
            world.frame(scale > 0.0f ? world.time().fixedDeltaTime / scale : 0.0f);
        }
    }

    eng::GameObject* find(std::string_view name) { return world.find(name); }
    // An object by its path of names from a root of any loaded scene, active or not.
    eng::GameObject* at(std::string_view path) {
        auto walk = [&](const std::vector<std::shared_ptr<eng::GameObject>>& roots) -> eng::GameObject* {
            for (auto& r : roots) {
                std::string_view rest = path;
                eng::GameObject* o = r.get();
                auto slash = rest.find('/');
                if (rest.substr(0, slash) != o->name()) continue;
                while (slash != std::string_view::npos && o) {
                    rest = rest.substr(slash + 1);
                    slash = rest.find('/');
                    auto part = rest.substr(0, slash);
                    eng::GameObject* next = nullptr;
                    for (auto& c : o->children())
                        if (c->name() == part) {
                            next = c.get();
                            break;
                        }
                    o = next;
                }
                if (o) return o;
            }
            return nullptr;
        };
        for (auto& s : world.loadedScenes())
            if (auto* o = walk(s->roots())) return o;
        return walk(world.survivorsScene().roots());
    }
    const std::vector<std::string>& lines() const { return world.log().lines(); }
    bool logged(std::string_view line) const {
        for (auto& l : lines())
            if (l == line) return true;
        return false;
    }
    size_t count(std::string_view line) const {
        size_t n = 0;
        for (auto& l : lines()) n += l == line;
        return n;
    }

private:
    std::filesystem::path dir_;
};

} // namespace testing_support
