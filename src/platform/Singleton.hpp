// The scene singleton rule, shared by every manager with a static Instance: a second live
// instance logs "EXTRA : <display text>  SCRIPT DETECTED RELATED GAME OBJ DESTROYED" and
// destroys its own object; otherwise the component becomes the Instance.
#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

namespace eng {

// Call from created(). Returns false when this component lost and its object is going.
template <class T>
bool claimSingleton(T& self, Ref<T>& instance) {
    T* current = instance.get();
    if (current && current != &self && !current->isDestroyed() && !current->gameObject().isDestroyed()) {
        self.debugLog("EXTRA : " + self.displayText() + "  SCRIPT DETECTED RELATED GAME OBJ DESTROYED");
        self.gameObject().destroy();
        return false;
    }
    instance = self.template ref<T>();
    return true;
}

} // namespace eng
