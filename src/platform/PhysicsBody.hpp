// A physics body: a linear velocity in world units per second, added to the object's world
// position in every fixed step while the body is active and enabled. Colliders on the body's
// object and below belong to it, move with it (swept), and never report contacts with each
// other.
#pragma once
#include <cstdint>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace eng {

class PhysicsBody final : public Component {
    ENG_COMPONENT(PhysicsBody)
public:
    Vec3 velocity{0.0f};

    ~PhysicsBody() override;
    bool isBehaviour() const override { return false; }
    void fields(FieldVisitor& f) override { f("velocity", velocity); }
    void created() override;

private:
    friend class Physics;
    bool registered_ = false;
};

} // namespace eng
