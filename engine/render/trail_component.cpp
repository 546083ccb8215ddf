// Trails' points: adding, ageing and retiring them.
#include "engine/render/trail_component.hpp"

#include <algorithm>

#include "engine/ecs/physics.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"

namespace VOREN {

// Each frame Update looks up the position and velocity of a trail's owner and passes them to
// UpdateTrail, which may put a new point at the front of the ring, ages the points and may retire
// the one at the back. AddTrailPoint leaves drawA and drawB for UpdateTrailPoint to fill, so
// adding comes before ageing and a new point has its drawn edges within the same call.
VNTrailSystem trailSystem;

VNTrailComponent* AddTrail(EntityID entity, float interval, float lifeDecay, float width, vec4 color, vec4 colorDecay) {
    return AddComponent<VNTrailComponent>(entity, interval, lifeDecay, width, color, colorDecay);
}

void AddTrailPoint(VNTrailComponent& trail, vec2 position, vec2 velocity) {
    // A still entity gives no direction to lay the edges across, so it leaves no point.
    if (velocity.x == 0.0f && velocity.y == 0.0f) return;
    const vec2 n = normalize(vec2(velocity.y, -velocity.x));
    VNTrailPoint point;
    point.position = position;
    point.edgeA = position + n * trail.width;
    point.edgeB = position - n * trail.width;
    point.life = 1.0f;
    point.color = trail.color;
    trail.points.push_front(point);
}

void UpdateTrailPoint(VNTrailPoint& point, float dt, float lifeDecay, vec4 colorDecay) {
    if (point.life > 0.0f) {
        // Taken before life drops, so a new point is first drawn at full width; at life 0.25 the
        // edges sit a quarter of the way out.
        point.drawA = mix(point.position, point.edgeA, point.life);
        point.drawB = mix(point.position, point.edgeB, point.life);
        point.life -= dt * lifeDecay;
    }
    if (point.life < 0.0f) point.life = 0.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        const float step = Clamp(dt * colorDecay[k], -100.0f, 100.0f);
        point.color[k] = std::min(point.color[k] - step, 100.0f);
    }
}

void UpdateTrail(VNTrailComponent& trail, float dt, vec2 position, vec2 velocity) {
    if (trail.emitting) {
        trail.timer -= dt;
        if (trail.timer <= 0.0f) {
            AddTrailPoint(trail, position, velocity);
            // Restarts from the full interval without carrying the overshoot, so a long frame
            // still adds one point.
            trail.timer = trail.interval;
        }
    }
    for (VNTrailPoint& point : trail.points) UpdateTrailPoint(point, dt, trail.lifeDecay, trail.colorDecay);
    if (!trail.points.empty()) {
        const VNTrailPoint& oldest = trail.points.back();
        // Alpha is not stopped at 0, so it can sink to -0.5 and retire a point that still has
        // life.
        if (oldest.life <= 0.0f || oldest.color.w <= -0.5f) trail.points.pop_back();
    }
}

void VNTrailSystem::Update(float dt) {
    for (VNTrailComponent& trail : GetComponentPool<VNTrailComponent>().dense) {
        vec2 position, velocity;
        if (const auto* transform = GetComponent<VNTransformComponent>(trail.owner)) position = transform->position;
        if (const auto* physics = GetComponent<VNPhysicsComponent>(trail.owner)) velocity = physics->velocity;
        UpdateTrail(trail, dt, position, velocity);
    }
}

} // namespace VOREN
