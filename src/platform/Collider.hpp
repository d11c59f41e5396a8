// Base of the trigger colliders: a trigger flag, a centre offset in the object's own space,
// and the shape in world space. Colliders join the Physics service when created and leave it
// when destroyed; the component's enabled flag (and its object's activity) decides whether
// it takes part in contacts.
#pragma once
#include <cstdint>

#include "platform/ColliderShape.hpp"
#include "platform/Component.hpp"

namespace eng {

class Physics;

class Collider : public Component {
public:
    // Lets fields and refs name the base class ("Collider"); concrete classes declare their own.
    static constexpr std::string_view kClassName = "Collider";

    ~Collider() override;

    bool isTrigger = true; // a pair reports contacts when at least one side is a trigger
    Vec3 center{0.0f};     // offset from the object's origin, in its own (scaled) space

    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override;
    void created() override;

    // The shape where the transform places it now (world rotation, lossy scale).
    virtual ColliderShape worldShape() const = 0;

protected:
    Vec3 worldCenter() const;

private:
    friend class Physics;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t physicsSlot_ = kNoSlot; // this collider's entry in the service, if registered
};

} // namespace eng
