/*
 * Gives 0 samples or 4: a hardware renderer gets 4 at scale 1.25, 0 at 1.5.
 */
#include "app/desktop/Multisampling.hpp"

#include "render/SoftwareRenderer.hpp"

namespace app {

int defaultSamples(std::string_view glRenderer, float contentScale) {
    if (render::isSoftwareRenderer(glRenderer) || contentScale >= 1.5f) return 0;
    return 4;
}

} // namespace app
