// The renderer draws engine parts only: no file under src/render includes a header of a game
// folder or names one of the game's clips or tags (those are read from the game's own scenes,
// so a new clip or tag is covered without editing this test).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every object tag and animation clip name in the game's scenes, the engine's own tag aside.
void gatherGameNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (auto t = node.find("tag"); t != node.end() && t->is_string() && *t != "MainCamera") names.insert(*t);
        if (auto c = node.find("class"); c != node.end() && *c == "Animator" && node.contains("clips"))
            for (const auto& clip : node["clips"]) names.insert(clip.value("name", ""));
    }
    if (node.is_structured())
        for (const auto& child : node) gatherGameNames(child, names);
}

std::vector<fs::path> rendererFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(RUNNER_SOURCE_DIR) / "src/render"))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

TEST(RendererLayering, IncludesNoGameHeader) {
    // Only the engine's and the renderer's own folders: a game folder added later is covered too.
    const std::regex projectInclude(R"(#include\s*"([^"/]+)/)");
    auto files = rendererFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::string text = readAll(file);
        for (std::sregex_iterator it(text.begin(), text.end(), projectInclude), end; it != end; ++it) {
            std::string folder = (*it)[1];
            EXPECT_TRUE(folder == "platform" || folder == "render") << file << " includes from " << folder << '/';
        }
    }
}

TEST(RendererLayering, NamesNoGameClipOrTag) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(RUNNER_SOURCE_DIR) / "assets"))
        if (e.path().extension() == ".json") gatherGameNames(nlohmann::json::parse(readAll(e.path())), names);
    names.erase("");
    // The scenes hold the character's clips and the track's tags: if they vanish, this test
    // would pass without checking anything.
    ASSERT_TRUE(names.count("walk") && names.count("gate")) << "the game's scenes changed shape";
    for (const auto& file : rendererFiles()) {
        std::string text = readAll(file);
        for (const auto& name : names)
            EXPECT_EQ(text.find('"' + name + '"'), std::string::npos) << file << " names \"" << name << '"';
    }
}

} // namespace
