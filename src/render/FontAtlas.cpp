// Font baking and text layout.
#include "render/FontAtlas.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace render {

std::string findDefaultFont() {
    for (const char* p :
         {"/assets/fonts/font.atlas", "/assets/fonts/DejaVuSans-Bold.ttf", "assets/fonts/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

namespace {
constexpr char kMagic[4] = {'R', 'R', 'F', 'A'};
}

bool FontAtlas::saveBaked(const std::string& file, std::string* error) const {
    int rows = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (pixels_[static_cast<size_t>(y * kSize + x)]) rows = y + 1;
    std::ofstream out(file, std::ios::binary);
    auto put = [&](const void* p, size_t n) {
        out.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
    };
    put(kMagic, 4);
    std::int32_t count = static_cast<std::int32_t>(glyphs_.size()), used = rows;
    put(&count, 4);
    put(&used, 4);
    put(glyphs_.data(), glyphs_.size() * sizeof(Glyph));
    put(pixels_.data(), static_cast<size_t>(rows * kSize));
    if (!out) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

bool FontAtlas::loadBaked(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    std::int32_t count = 0, rows = 0;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&count), 4);
    in.read(reinterpret_cast<char*>(&rows), 4);
    if (!in || std::string_view(magic, 4) != std::string_view(kMagic, 4) || count != 95 || rows < 0 || rows > kSize) {
        if (error) *error = "font atlas " + file + " is damaged";
        return false;
    }
    glyphs_.resize(static_cast<size_t>(count));
    in.read(reinterpret_cast<char*>(glyphs_.data()), static_cast<std::streamsize>(glyphs_.size() * sizeof(Glyph)));
    pixels_.assign(static_cast<size_t>(kSize * kSize), 0);
    in.read(reinterpret_cast<char*>(pixels_.data()), static_cast<std::streamsize>(rows * kSize));
    if (!in) {
        if (error) *error = "font atlas " + file + " is damaged";
        return false;
    }
    return true;
}

bool FontAtlas::load(const std::string& file, std::string* error) {
    if (file.size() > 6 && file.ends_with(".atlas")) return loadBaked(file, error);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "font " + file + " cannot be read";
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pixels_.assign(static_cast<size_t>(kSize * kSize), 0);
    std::vector<stbtt_bakedchar> baked(95);
    int r = stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, pixels_.data(), kSize, kSize, 32, 95, baked.data());
    if (r == 0) {
        if (error) *error = "font " + file + " could not be baked";
        return false;
    }
    glyphs_.clear();
    for (auto& b : baked)
        glyphs_.push_back({float(b.x0), float(b.y0), float(b.x1), float(b.y1), b.xoff, b.yoff, b.xadvance});
    return true;
}

// The glyph drawn for a byte of UTF-8 text, or -1 for none: the baked ASCII range as it is, a
// "?" for each other character (its lead byte), nothing for its continuation bytes.
int FontAtlas::glyphFor(char ch) const {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x80 && c < 0xC0) return -1;
    int i = c - 32;
    if (i < 0 || i >= static_cast<int>(glyphs_.size())) i = '?' - 32;
    return i < static_cast<int>(glyphs_.size()) ? i : -1;
}

float FontAtlas::measure(std::string_view text, float pixelHeight) const {
    float scale = pixelHeight / kBakePixels, w = 0.0f;
    for (char ch : text)
        if (int i = glyphFor(ch); i >= 0) w += glyphs_[static_cast<size_t>(i)].advance * scale;
    return w;
}

void FontAtlas::layout(std::string_view text, glm::vec2 origin, float pixelHeight, std::vector<GlyphQuad>& out) const {
    if (glyphs_.empty()) return;
    float scale = pixelHeight / kBakePixels;
    float x = origin.x;
    for (char ch : text) {
        int i = glyphFor(ch);
        if (i < 0) continue;
        const Glyph& g = glyphs_[static_cast<size_t>(i)];
        // Baked offsets are y-down from the baseline; our pixels are y-up.
        glm::vec2 p0{x + g.xoff * scale, origin.y - (g.yoff + (g.y1 - g.y0)) * scale};
        glm::vec2 p1{p0.x + (g.x1 - g.x0) * scale, origin.y - g.yoff * scale};
        float s = 1.0f / kSize;
        out.push_back({p0, p1, {g.x0 * s, g.y1 * s}, {g.x1 * s, g.y0 * s}});
        x += g.advance * scale;
    }
}

} // namespace render
