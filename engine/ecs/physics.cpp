// Velocity integration and impulses.
#include "engine/ecs/physics.hpp"

#include <cmath>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"

namespace VOREN {

// Turns velocities into movement: each update walks the packed physics pool, finds the transform
// with the same entity index and writes the new position to both its vector and its matrix. The
// model matrix itself is left stale and flagged dirty for the transform system to rebuild.
VNPhysicsSystem physicsSystem;

void ApplyImpulse(VNPhysicsComponent& physics, vec2 impulse) {
    const float c = std::cos(physics.angle), s = std::sin(physics.angle);
    physics.velocity.x += c * impulse.x - s * impulse.y;
    physics.velocity.y += s * impulse.x + c * impulse.y;
    for (int axis = 0; axis < 2; ++axis) {
        float& v = physics.velocity[axis];
        // With velocity.x 4, a turned impulse of 3 and a limit of 5, the sum 7 is cut to 5. The
        // default limit of 0 stops that axis.
        const float limit = physics.maxSpeed[axis];
        if (v > limit) v = limit;
        else if (v < -limit) v = -limit;
    }
}

void VNPhysicsSystem::Init() { RegisterComponent<VNPhysicsComponent>(); }

void VNPhysicsSystem::Update(float dt) {
    auto& transforms = GetComponentPool<VNTransformComponent>();
    for (VNPhysicsComponent& p : GetComponentPool<VNPhysicsComponent>().dense) {
        if (!p.active) continue;
        VNTransformComponent* t = transforms.Get(EntityIndex(p.owner));
        if (!t) continue;
        // Drag above 1 damps, below 1 lets the velocity creep up.
        p.velocity = p.velocity + (p.velocity - p.drag * p.velocity) * dt;
        const vec2 pos = t->position + p.velocity * dt;
        t->position = pos;
        t->translationMatrix[2] = vec3(pos.x, pos.y, 0.0f);
        t->dirty = true;
    }
}

} // namespace VOREN
