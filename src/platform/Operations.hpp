// Named operations of a component: what timed calls, button bindings and animation events call.
// Each class publishes a small table, so the name in the scene or the call is the name that runs:
//   std::span<const Operation> operations() const override {
//       static constexpr Operation ops[] = {op<&PlayerStateControl::ReturnPanel>("ReturnPanel")};
//       return ops;
//   }
#pragma once
#include <span>
#include <string_view>

namespace eng {

class Component;

struct Operation {
    std::string_view name;
    void (*run)(Component& self);
};

template <class M>
struct MemberClass;
template <class C>
struct MemberClass<void (C::*)()> {
    using type = C;
};

template <auto Method>
constexpr Operation op(std::string_view name) {
    using C = typename MemberClass<decltype(Method)>::type;
    return Operation{name, [](Component& self) { (static_cast<C&>(self).*Method)(); }};
}

// The operation of that name in the table, or null.
inline const Operation* findOperation(std::span<const Operation> table, std::string_view name) {
    for (const auto& o : table)
        if (o.name == name) return &o;
    return nullptr;
}

} // namespace eng
