// The game-wide win and fail events: the screens subscribe to them and raise them, so the
// parts that end a level need not know who reacts. Scene singleton.
#pragma once
#include "flow/Event.hpp"
#include "flow/LevelEvents.hpp"
#include "platform/Component.hpp"

class GameEvents : public eng::Component {
    ENG_COMPONENT(GameEvents)
public:
    eng::Ref<LevelEvents> CurrentGamesLevelEvent; // the current level's hub; informational
    Event GameFailActions;
    Event GameWinActions;

    static inline eng::Ref<GameEvents> Instance;

    void ActivateGameFailActions() { GameFailActions.activate(); }
    void ActivateGameWinActions() { GameWinActions.activate(); }

    void fields(eng::FieldVisitor& f) override;
    std::span<const eng::Operation> operations() const override;
    void created() override;
};
