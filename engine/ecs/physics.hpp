// Velocity of an entity and the system that integrates it into the
// entity's transform once per frame, before the scene's update.
#pragma once

#include "engine/ecs/component.hpp"
#include "engine/ecs/system.hpp"
#include "engine/math/math.hpp"

namespace VOREN {

class VNPhysicsComponent : public VNComponent {
public:
    VNPhysicsComponent() = default;
    explicit VNPhysicsComponent(vec2 maxSpeed_) : maxSpeed(maxSpeed_) {}

    vec2 maxSpeed{0.0f, 0.0f}; // enforced by ApplyImpulse only
    vec2 velocity{0.0f, 0.0f}; // units per second
    float drag = 0.99f;
    float angle = 0.0f; // impulses are rotated by it
};

// Adds the impulse, turned by the component's angle, to the velocity and
// clamps each axis to +-maxSpeed. Not scaled by the time step.
void ApplyImpulse(VNPhysicsComponent& physics, vec2 impulse);

class VNPhysicsSystem : public VNSystem {
public:
    void Init() override;
    void Update(float dt) override;
};

extern VNPhysicsSystem physicsSystem;

} // namespace VOREN
