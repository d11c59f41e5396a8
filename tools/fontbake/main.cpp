// Bakes the game's glyphs from a TrueType font into a small atlas file for the browser build:
//   fontbake FONT.ttf OUT.atlas
#include <cstdio>
#include <string>

#include "render/FontAtlas.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontbake FONT.ttf OUT.atlas\n");
        return 2;
    }
    render::FontAtlas atlas;
    std::string error;
    if (!atlas.load(argv[1], &error) || !atlas.saveBaked(argv[2], &error)) {
        std::fprintf(stderr, "fontbake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
