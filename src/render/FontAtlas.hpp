// A baked font: printable ASCII rasterised once into an alpha texture with stb_truetype.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/AssetSource.hpp"

namespace render {

struct GlyphQuad {
    glm::vec2 p0, p1; // pixels, origin bottom left
    glm::vec2 uv0, uv1;
};

class FontAtlas {
public:
    static constexpr int kSize = 512;
    static constexpr float kBakePixels = 48.0f;

    // Loads a TrueType file, or a baked atlas (".atlas", see saveBaked); false (and a message)
    // when it cannot be read or baked.
    // Read through source (files when none is given).
    bool load(const std::string& file, std::string* error, const eng::AssetSource& source = {});
    // Writes the baked glyphs and the used rows of the texture: a small file for the browser
    // build, instead of a whole font.
    bool saveBaked(const std::string& file, std::string* error) const;
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Width of a text at a pixel height.
    float measure(std::string_view text, float pixelHeight) const;
    // Glyph quads of a text whose baseline starts at origin.
    void layout(std::string_view text, glm::vec2 origin, float pixelHeight, std::vector<GlyphQuad>& out) const;

private:
    int glyphFor(char ch) const;
    bool loadBaked(const std::string& file, std::string* error, const eng::AssetSource& source);
    struct Glyph {
        float x0, y0, x1, y1; // atlas pixels
        float xoff, yoff, advance;
    };
    std::vector<unsigned char> pixels_;
    std::vector<Glyph> glyphs_; // codepoints 32..126
};

// The font the setup script installs (fonts-dejavu-core); the first that exists.
std::string findDefaultFont();

} // namespace render
