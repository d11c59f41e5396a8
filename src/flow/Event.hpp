// An ordered list of parameterless callbacks: subscribe appends, unsubscribe removes the last
// equal callback, activate calls the list as it stood when the activation began. A callback is
// a component handle plus the operation it runs; two are equal when both agree.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Operations.hpp"

class Event {
public:
    struct Callback {
        eng::Ref<eng::Component> target;
        void (*run)(eng::Component&) = nullptr;

        // Equal when bound to the same component (alive or gone) and the same operation.
        bool operator==(const Callback& other) const;
    };

    // The callback that runs Method on target, e.g. Event::bind<&UIManager::SetLevelFailedScreen>(*this).
    template <auto Method, class C>
    static Callback bind(C& target) {
        return Callback{target.template ref<eng::Component>(), eng::op<Method>("").run};
    }

    // Appends; the same callback may be subscribed several times and then runs once per entry.
    void subscribe(const Callback& callback);
    // Removes the last entry equal to callback; no change when there is none.
    void unsubscribe(const Callback& callback);
    // Calls every subscriber in subscription order; callbacks whose component (or object) is
    // gone or being destroyed are skipped. Changes made meanwhile apply from the next activation.
    void activate() const;

    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }

private:
    // Replaced as a whole on every change, so an activation in progress keeps its own list.
    std::shared_ptr<const std::vector<Callback>> list_;
};
