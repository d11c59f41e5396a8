// Text layout with the baked font: characters outside the baked range show as one "?" each,
// however many bytes of UTF-8 they take; a baked atlas file reads back as the font it came from.
#include "render/FontAtlas.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(FontAtlas, OtherCharactersShowAsOneQuestionMarkEach) {
    render::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(render::findDefaultFont(), &error)) << error;
    struct Case {
        const char* text;
        const char* shownAs;
    } cases[] = {{"caf\xc3\xa9", "caf?"}, {"\xe2\x9c\xbf!", "?!"}, {"\xf0\x9f\x91\x97 dress", "? dress"}, {"\t", "?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownAs);
        EXPECT_FLOAT_EQ(font.measure(c.text, 30.0f), font.measure(c.shownAs, 30.0f));
        std::vector<render::GlyphQuad> quads, expected;
        font.layout(c.text, {0, 0}, 30.0f, quads);
        font.layout(c.shownAs, {0, 0}, 30.0f, expected);
        ASSERT_EQ(quads.size(), expected.size());
        for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].uv0, expected[i].uv0);
    }

    // The browser's baked atlas lays text out as the font does.
    auto file = std::filesystem::temp_directory_path() / ("font-" + std::to_string(getpid()) + ".atlas");
    ASSERT_TRUE(font.saveBaked(file.string(), &error)) << error;
    render::FontAtlas baked;
    ASSERT_TRUE(baked.load(file.string(), &error)) << error;
    std::filesystem::remove(file);
    EXPECT_FLOAT_EQ(baked.measure("LEVEL 8", 40.0f), font.measure("LEVEL 8", 40.0f));
}

} // namespace
