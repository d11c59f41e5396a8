// Font baking and text layout.
#include "render/FontAtlas.hpp"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/AssetRead.hpp"

namespace render {

// Fills a glyph table and an alpha texture, either by rasterising a TrueType file or by reading
// back what saveBaked wrote, and turns text into widths and quads from them. The ending of the
// file name decides which way load goes. Measuring and layout both pass each byte through glyphFor
// and add the same advances, so a measured width matches the laid out text. The font search takes
// the first path that exists and returns an empty string when there is none.
std::string findDefaultFont() {
    for (const char* p :
         {"/assets/fonts/font.atlas", "/assets/fonts/DejaVuSans-Bold.ttf", "assets/fonts/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(p)) return p;
    return {};
}

namespace {
constexpr char kMagic[4] = {'R', 'R', 'F', 'A'};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

bool FontAtlas::saveBaked(const std::string& file, std::string* error) const {
    // Counts rows down to the last one with ink; the loader zero-fills the rest. With the last ink
    // in row 99, rows is 100 and 100 * 512 = 51200 bytes are written. The scan needs a loaded
    // font.
    int rows = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (pixels_[static_cast<size_t>(y * kSize + x)]) rows = y + 1;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    bool written = out != nullptr;
    // After one failure, or a failed open, later calls do nothing, so a single check at the end
    // covers them all.
    auto put = [&](const void* p, size_t n) { written = written && std::fwrite(p, 1, n, out.get()) == n; };
    put(kMagic, 4);
    std::int32_t count = static_cast<std::int32_t>(glyphs_.size()), used = rows;
    put(&count, 4);
    put(&used, 4);
    // Glyphs go out as they lie in memory, so changing the struct makes existing atlas files
    // unreadable.
    put(glyphs_.data(), glyphs_.size() * sizeof(Glyph));
    put(pixels_.data(), static_cast<size_t>(rows * kSize));
    // Closing flushes buffered data and can fail too. release() gives up ownership first, so the
    // deleter does not close the file again.
    if (!written || std::fclose(out.release()) != 0) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

bool FontAtlas::loadBaked(const std::string& file, std::string* error, const eng::AssetSource& source) {
    const eng::AssetText read = eng::readAssetFrom(source, file, eng::kMaxFontBytes);
    const std::string& data = read.text;
    size_t at = 0;
    // at never passes the size, so the unsigned subtraction cannot wrap.
    auto take = [&](void* p, size_t n) {
        if (read.status != eng::AssetReadStatus::Read || data.size() - at < n) return false;
        std::memcpy(p, data.data() + at, n);
        at += n;
        return true;
    };
    char magic[4] = {};
    std::int32_t count = 0, rows = 0;
    // The reads run in file order, and rows is bounded before it sizes a copy into pixels_.
    if (!take(magic, 4) || !take(&count, 4) || !take(&rows, 4) ||
        std::string_view(magic, 4) != std::string_view(kMagic, 4) || count != 95 || rows < 0 || rows > kSize) {
        if (error) *error = "font atlas " + file + " is damaged";
        return false;
    }
    // A rejected header leaves the current font as it was; a file cut short after it returns false
    // with these members already overwritten.
    glyphs_.resize(static_cast<size_t>(count));
    pixels_.assign(static_cast<size_t>(kSize * kSize), 0);
    if (!take(glyphs_.data(), glyphs_.size() * sizeof(Glyph)) ||
        !take(pixels_.data(), static_cast<size_t>(rows * kSize))) {
        if (error) *error = "font atlas " + file + " is damaged";
        return false;
    }
    return true;
}

bool FontAtlas::load(const std::string& file, std::string* error, const eng::AssetSource& source) {
    if (file.size() > 6 && file.ends_with(".atlas")) return loadBaked(file, error, source);
#ifdef __EMSCRIPTEN__
    // The page ships only the baked atlas: no TrueType rasteriser in its code (4 KB gzip).
    if (error) *error = "font " + file + " is not a baked atlas (the page bakes none)";
    return false;
#else
    const eng::AssetText font = eng::readAssetFrom(source, file, eng::kMaxFontBytes);
    if (font.status != eng::AssetReadStatus::Read) {
        if (error) *error = "font " + file + " " + font.problem;
        return false;
    }
    const std::vector<unsigned char> ttf(font.text.begin(), font.text.end());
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
#endif
}

// The glyph drawn for a byte of UTF-8 text, or -1 for none: the baked ASCII range as it is, a
// "?" for each other character (its lead byte), nothing for its continuation bytes.
int FontAtlas::glyphFor(char ch) const {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x80 && c < 0xC0) return -1;
    int i = c - 32;
    // A newline gives 10 - 32 = -22 and becomes index 31, the "?".
    if (i < 0 || i >= static_cast<int>(glyphs_.size())) i = '?' - 32;
    // Without a loaded font this is -1, so measure returns 0.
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
        // The v values are swapped because p0 is the bottom corner on screen while y1 is the
        // glyph's lower edge in the atlas.
        out.push_back({p0, p1, {g.x0 * s, g.y1 * s}, {g.x1 * s, g.y0 * s}});
        x += g.advance * scale;
    }
}

} // namespace render
