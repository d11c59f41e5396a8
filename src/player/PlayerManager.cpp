// The run flags' scene declaration and singleton claim.
#include "player/PlayerManager.hpp"

#include "platform/Singleton.hpp"

void PlayerManager::fields(eng::FieldVisitor& f) {
    f("gameStart", gameStart);
    f("walk", walk);
    f("death", death);
    f("victory", victory);
}

void PlayerManager::created() { eng::claimSingleton(*this, Instance); }
