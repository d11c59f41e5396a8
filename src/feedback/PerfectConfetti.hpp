// Confetti at a perfect finish: once the judges have counted and she stands on the podium, and
// only when every item of the target look was worn, it plays its bursts (particle effects
// above the podium) once.
// Listens only; changes nothing else.
#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/ParticleEffect.hpp"

class PerfectConfetti final : public eng::Component {
    ENG_COMPONENT(PerfectConfetti)
public:
    std::vector<eng::Ref<eng::ParticleEffect>> bursts;

    void fields(eng::FieldVisitor& f) override;
    void frame() override;

private:
    bool judged_ = false;
};
