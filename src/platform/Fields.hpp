// Field declarations: each component lists its fields once, in declaration order,
//   void fields(FieldVisitor& f) override { f("moveSpeed", moveSpeed); f("canvas", canvas); }
// and that one list drives scene loading, validation, saving, cloning and the state dump.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace eng {

class GameObject;
class Component;
class Transform;

// Type-erased access to one Ref<T> member, so visitors need not know T.
struct RefSlot {
    std::string_view targetClass;                       // "GameObject", "Transform" or a component class
    GameObject* (*object)(const void* ref) = nullptr;   // target's object, or null
    Component* (*component)(const void* ref) = nullptr; // target component, or null for object refs
    bool (*assignObject)(void* ref, GameObject* target, int nth) = nullptr; // nth component of T on target
    bool (*assignComponent)(void* ref, Component* target) = nullptr;
    void (*clear)(void* ref) = nullptr;
    void* ref = nullptr;
};

// Type-erased access to a std::vector<Ref<T>>.
struct RefListSlot {
    RefSlot (*element)(void* list, size_t index) = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;
    void* list = nullptr;
};

class FieldVisitor;

// Type-erased access to a std::vector<S> whose S declares fields(FieldVisitor&).
struct StructListSlot {
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t n) = nullptr;
    void (*visitElement)(void* list, size_t index, FieldVisitor& visitor) = nullptr;
    void* list = nullptr;
};

// Names of an enumeration's values, for scene files that spell them out.
// Specialise by declaring `std::span<const std::string_view> enumNames(E)` next to the enum.
template <class E>
concept HasEnumNames = requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class S>
concept HasFields = requires(S s, FieldVisitor& v) {
    s.fields(v);
};

template <class T>
std::string_view refClassName();

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, Vec2& value) = 0;
    virtual void field(std::string_view name, Vec3& value) = 0;
    virtual void field(std::string_view name, Vec4& value) = 0;
    virtual void field(std::string_view name, std::vector<int>& value) = 0;
    virtual void field(std::string_view name, std::vector<float>& value) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void field(std::string_view name, std::vector<Vec2>& value) = 0;
    virtual void field(std::string_view name, std::vector<Vec3>& value) = 0;
    // An axis letter such as 'x'; stored in files as a one-letter string.
    virtual void field(std::string_view name, char16_t& value) = 0;
    // A 32-bit enumeration, stored as its integer or, when names are given, its name.
    virtual void enumField(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
    virtual void refField(std::string_view name, const RefSlot& slot) = 0;
    virtual void refListField(std::string_view name, const RefListSlot& slot) = 0;
    virtual void structListField(std::string_view name, const StructListSlot& slot) = 0;

    void operator()(std::string_view name, bool& v) { field(name, v); }
    void operator()(std::string_view name, int& v) { field(name, v); }
    void operator()(std::string_view name, float& v) { field(name, v); }
    void operator()(std::string_view name, std::string& v) { field(name, v); }
    void operator()(std::string_view name, Vec2& v) { field(name, v); }
    void operator()(std::string_view name, Vec3& v) { field(name, v); }
    void operator()(std::string_view name, Vec4& v) { field(name, v); }
    void operator()(std::string_view name, std::vector<int>& v) { field(name, v); }
    void operator()(std::string_view name, std::vector<float>& v) { field(name, v); }
    void operator()(std::string_view name, std::vector<std::string>& v) { field(name, v); }
    void operator()(std::string_view name, std::vector<Vec2>& v) { field(name, v); }
    void operator()(std::string_view name, std::vector<Vec3>& v) { field(name, v); }
    void operator()(std::string_view name, char16_t& v) { field(name, v); }

    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E& e) {
        static_assert(sizeof(E) == sizeof(std::int32_t), "scene enums are 32-bit");
        int v = static_cast<int>(e);
        std::span<const std::string_view> names;
        if constexpr (HasEnumNames<E>) names = enumNames(e);
        enumField(name, v, names);
        e = static_cast<E>(v);
    }

    template <class T>
    void operator()(std::string_view name, Ref<T>& r) {
        refField(name, makeRefSlot(r));
    }

    template <class T>
    void operator()(std::string_view name, std::vector<Ref<T>>& list) {
        RefListSlot slot;
        slot.element = [](void* l, size_t i) { return makeRefSlot((*static_cast<std::vector<Ref<T>>*>(l))[i]); };
        slot.size = [](const void* l) { return static_cast<const std::vector<Ref<T>>*>(l)->size(); };
        slot.resize = [](void* l, size_t n) { static_cast<std::vector<Ref<T>>*>(l)->resize(n); };
        slot.list = &list;
        refListField(name, slot);
    }

    template <class S>
    requires HasFields<S>
    void operator()(std::string_view name, std::vector<S>& list) {
        StructListSlot slot;
        slot.size = [](const void* l) { return static_cast<const std::vector<S>*>(l)->size(); };
        slot.resize = [](void* l, size_t n) { static_cast<std::vector<S>*>(l)->resize(n); };
        slot.visitElement = [](void* l, size_t i, FieldVisitor& v) { (*static_cast<std::vector<S>*>(l))[i].fields(v); };
        slot.list = &list;
        structListField(name, slot);
    }

    template <class T>
    static RefSlot makeRefSlot(Ref<T>& r);
};

} // namespace eng
