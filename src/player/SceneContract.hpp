// Helpers for scene contract checks of the player's components: whether the scene being
// loaded carries a component of a class, or a live singleton of it already serves the game.
#pragma once
#include "platform/GameObject.hpp"
#include "platform/SceneCheck.hpp"

template <class T>
bool sceneCarries(const eng::SceneCheck& check) {
    for (const eng::GameObject* o : check.sceneObjects())
        if (o->getComponent<T>()) return true;
    return false;
}

// True when T's Instance is live (it survives loads) or the scene being loaded brings one.
template <class T>
bool singletonAvailable(const eng::SceneCheck& check) {
    T* live = T::Instance.get();
    return (live && !live->gameObject().isDestroyed()) || sceneCarries<T>(check);
}
