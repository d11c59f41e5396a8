#include "app/desktop/Multisampling.hpp"

namespace app {

bool isSoftwareRenderer(std::string_view r) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (r.find(name) != std::string_view::npos) return true;
    return false;
}

int defaultSamples(std::string_view glRenderer, float contentScale) {
    if (isSoftwareRenderer(glRenderer) || contentScale >= 1.5f) return 0;
    return 4;
}

} // namespace app
