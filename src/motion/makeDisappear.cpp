// Start-time hiding of the object's first renderer.
#include "motion/makeDisappear.hpp"

#include "platform/GameObject.hpp"
#include "platform/Renderer.hpp"

void makeDisappear::makeAdjustments() {
    if (!makeInvisible) return;
    if (auto* renderer = gameObject().getComponent<eng::Renderer>()) renderer->setEnabled(false);
}
