// Shows or hides an object by the run's phase (before the tap, running, finishing, dead), read
// from the run flags every frame: the run's overlay makes way for the finish, the target
// look's sign shows only in the intro shot, the pause button only while she runs.
#pragma once
#include "platform/Component.hpp"

class RunPhaseShow final : public eng::Component {
    ENG_COMPONENT(RunPhaseShow)
public:
    eng::Ref<eng::GameObject> target;
    bool beforeTap = true;
    bool running = true;
    bool finishing = true; // from "finishstart" on
    bool dead = true;

    void fields(eng::FieldVisitor& f) override;
    void frame() override;
    // Whether target should be shown now; true without run flags (no level loaded).
    bool wanted() const;
};
