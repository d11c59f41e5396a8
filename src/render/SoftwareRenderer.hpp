// Whether a GL_RENDERER string names a renderer that runs on the CPU (Mesa's llvmpipe and
// softpipe, SwiftShader). Header only: the window asks before the renderer library draws.
#pragma once
#include <string_view>

namespace render {

inline bool isSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

} // namespace render
