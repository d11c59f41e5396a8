// Weak handles to scene objects and components.
// A Ref reads as empty once its target is gone: when its scene unloads, or at the end of the
// frame of a destroy call (destroy is deferred, so until then the target still reads, inactive;
// isBeingDestroyed() tells). So no component ever holds a dangling pointer to another object.
#pragma once
#include <memory>

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& target) : weak_(target), raw_(target.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : weak_(other.weak()), raw_(other.get()) {}

    // The target, or nullptr once it has been destroyed. Valid until the end of the frame.
    T* get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True from a destroy call on the target until the end of that frame, when the Ref empties.
    bool isBeingDestroyed() const {
        T* t = get();
        return t && t->isDestroyed();
    }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    const std::weak_ptr<T>& weak() const { return weak_; }

private:
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

} // namespace eng
