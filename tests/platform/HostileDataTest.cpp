// Scene files and build lists written by a careless or hostile hand: numbers past a double or
// past the scene range, nesting deep enough to overflow the stack, scales that multiply out of
// range. Each is refused whole with one line naming the file; none crashes or loads in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/AssetRead.hpp"
#include "platform/JsonText.hpp"
#include "platform/SceneData.hpp"
#include "support/TestWorld.hpp"

namespace {

// Opens depth objects, each in the children list of the one before, then closes them again. A
// depth of 2 gives {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}. One
// level costs two brackets, so 61 objects make 2 + 2 * 61 = 124 nested brackets, still under the
// general limit of 128; the objects' own limit is what stops them.
std::string nestedObjects(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Same shape as nestedObjects, but every level multiplies the x scale by 1000000, the largest
// number a scene may hold. Each number passes on its own; only the product goes wrong. Eight
// levels give 1e48, while a float ends near 3.4e38.
std::string nestedScales(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "scale": [1000000, 1, 1], "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

} // namespace

// Loads each text as the only build scene of a new world. A refused text must leave one error line
// and no scene; a text with an empty message must load, run and dump.
TEST(HostileData, EachBadSceneIsRefusedWithOneLineAndDeepButLegalOnesLoadAndDump) {
    struct Case {
        const char* what;
        std::string text;
        std::string message; // "" when the scene loads
    };
    // The numbers sit close to their limits: -1000001 is one past the range, 3.4e38 and 1e38 still
    // fit a float and so must be stopped by the range check, and 1e-45 is above zero but below one
    // pixel. The two kMaxSceneNesting cases stand on either side of the limit.
    const Case cases[] = {
        {"a number past a double", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         "malformed JSON: number overflow parsing '1e999'"},
        {"a number past the scene range", R"({"objects": [{"name": "A", "position": [0, -1000001, 0]}]})",
         "A.position: number out of range (-1000000 to 1000000)"},
        {"a field past the scene range",
         R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "referenceResolution": [3.4e38, 1]}]}]})",
         "A: Canvas.referenceResolution: number out of range (-1000000 to 1000000)"},
        {"a point list past the scene range",
         R"({"objects": [{"name": "A", "components": [{"class": "Spline", "points": [{"position": [1e38, 0, 0]}]}]}]})",
         "A: Spline.points[0].position: number out of range (-1000000 to 1000000)"},
        {"a canvas reference size below a pixel",
         R"({"objects": [{"name": "A", "components": [{"class": "Canvas", "referenceResolution": [1e-45, 1920]}]}]})",
         "A: Canvas: referenceResolution must be 0 (no scaling) or at least 1 pixel"},
        {"brackets nested past the limit", std::string(5000, '[') + std::string(5000, ']'),
         "nests deeper than 128 levels"},
        {"objects nested past the limit", nestedObjects(eng::kMaxSceneNesting + 1),
         "objects nest deeper than 60 levels"},
        {"objects nested to the limit", nestedObjects(eng::kMaxSceneNesting), ""},
        {"scales multiplying out of range", nestedScales(8),
         "position, rotation and scale put the object out of range"},
        {"brackets inside strings do not count", R"({"objects": [{"name": ")" + std::string(500, '[') + R"("}]})", ""},
    };
    // A new world per case keeps the errors and loaded scenes of one text out of the next one's
    // checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld t;
        t.setBuildScenes({c.text});
        const bool loaded = t.loadBuildIndex(0);
        if (c.message.empty()) {
            EXPECT_TRUE(loaded) << (t.errors.empty() ? "" : t.errors[0]);
            // Loading alone would not reach the code that walks the objects in each frame or
            // writes them out, so a scene nested to the limit goes through both.
            t.frames(3);
            EXPECT_FALSE(t.world.dump().dump().empty());
            continue;
        }
        EXPECT_FALSE(loaded);
        // Has to be an ASSERT: errors[0] is read on the next line and does not exist when nothing
        // was reported.
        ASSERT_EQ(t.errors.size(), 1u);
        const std::string& e = t.errors[0];
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the scene's path. The wording after it is checked by find, which allows the parser
        // to add details such as a position.
        EXPECT_EQ(e.rfind(t.world.buildList()[0].path + ": ", 0), 0u) << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
        EXPECT_EQ(e.find('\n'), std::string::npos) << e;
        // A scene that fails halfway must not stay behind with the objects made so far.
        EXPECT_TRUE(t.world.loadedScenes().empty());
    }
}

// Gives loadBuildList one bad file at a time and compares the entire error, path included, so the
// wording is fixed here as well.
TEST(HostileData, BadBuildListsAreRefusedWithOneLine) {
    // The process id keeps two test runs on one machine out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hostile-build-" + std::to_string(::getpid()));
    // Makes the parent folder and, inside it, a folder with a file's name. It must come before the
    // writes below, which need the parent to exist.
    std::filesystem::create_directories(dir / "folder.json");
    // Each of these streams is a temporary, closed at the end of its statement, so the files are
    // complete before the first load.
    std::ofstream(dir / "overflow.json") << R"({"scenes": [1e999]})";
    std::ofstream(dir / "deep.json") << R"({"scenes": )" + std::string(300, '[') + std::string(300, ']') + "}";
    // The name alone is as long as the size limit, so the text around it takes the file past the
    // limit.
    std::ofstream(dir / "large.json") << R"({"scenes": [")" + std::string(eng::kMaxBuildListBytes, 'a') + R"("]})";
    const std::pair<std::string, std::string> cases[] = {
        {"overflow.json", "is not valid JSON"},   {"deep.json", "nests deeper than 128 levels"},
        {"folder.json", "is not a regular file"}, {"large.json", "is larger than 64 KiB"},
        {"", "cannot be read (no file name)"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        testing_support::TestWorld t;
        // An empty name must stay an empty path; joined to dir it would name the folder and test
        // something else. The expected error then starts with ": ".
        const std::string path = file.empty() ? std::string() : (dir / file).string();
        std::string error;
        EXPECT_FALSE(t.world.loadBuildList(path, &error));
        EXPECT_EQ(error, path + ": " + message);
    }
    // Reached after failed checks too, since EXPECT does not leave the test.
    std::filesystem::remove_all(dir);
}
