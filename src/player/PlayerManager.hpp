// The run's shared flags in one place every player component reaches through Instance:
// tapped, running, dead, finishing. No behaviour beyond the scene singleton rule; a fresh
// scene load brings a fresh set of flags, all false.
#pragma once
#include "platform/Component.hpp"

class PlayerManager : public eng::Component {
    ENG_COMPONENT(PlayerManager)
public:
    bool gameStart = false;
    bool walk = false;
    bool death = false;
    bool victory = false;

    static inline eng::Ref<PlayerManager> Instance;

    void fields(eng::FieldVisitor& f) override;
    void created() override;
};
