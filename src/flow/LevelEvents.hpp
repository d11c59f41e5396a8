// The per-level win and fail events, with the flags that record how the level ended and the
// guard that lets it end only once. Scene singleton; a fresh hub comes with every level load.
#pragma once
#include "flow/Event.hpp"
#include "platform/Component.hpp"

class LevelEvents : public eng::Component {
    ENG_COMPONENT(LevelEvents)
public:
    bool LevelEndActive = false;
    bool LevelWinPhaseActive = false;
    bool LevelFailPhaseActive = false;
    Event LevelFailActions;
    Event LevelWinActions;

    static inline eng::Ref<LevelEvents> Instance;

    // Unguarded: every call runs the subscribers, whatever the flags say.
    void ActivateLevelFailActions() { LevelFailActions.activate(); }
    void ActivateLevelWinActions() { LevelWinActions.activate(); }
    // Guarded: the first request ends the level; later ones log "Level Ended Already".
    void LevelFailRequest();
    void LevelWinRequest();

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
};
