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

    // The shape where the transform places it now (world rotation, lossy scale). Kept while
    // neither the transform nor one above it nor the fields changed: colliders that ride on a
    // behaviour are asked every step, and most of them stand still.
    ColliderShape worldShape() const;
    // The bounds of worldShape(), kept with it.
    Aabb worldBounds() const;

protected:
    Vec3 worldCenter() const;
    virtual ColliderShape computeWorldShape() const = 0;
    // The class's own fields the shape depends on, besides `center`.
    virtual Vec3 shapeSize() const = 0;

private:
    friend class Physics;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t physicsSlot_ = kNoSlot;   // this collider's entry in the service, if registered
    mutable std::uint64_t keptVersion_ = 0; // the transform's world version of keptShape_; 0: none
    mutable Vec3 keptCenter_{0.0f};
    mutable Vec3 keptSize_{0.0f};
    mutable ColliderShape keptShape_;
    mutable Aabb keptBounds_;
    void keepShape() const;
};

} // namespace eng
