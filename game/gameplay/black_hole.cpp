// Black hole construction, switching and timeline.
#include "game/gameplay/black_hole.hpp"

#include "engine/ecs/collision.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

namespace {
constexpr float kIdleScale = 0.05f;
constexpr float kIdleRadius = 0.1f;
} // namespace

// Ends with the base class's SetActive, since the idle size is already set and the override's
// reset is not needed.
DYBlackHole::DYBlackHole() {
    AddComponent<VNRenderableComponent>(id, RenderableIn(kPowerupObjectBatch));
    AddComponent<VNSpriteComponent>(id, 3.0f);
    AddComponent<VNPhysicsComponent>(id, vec2(100.0f, 100.0f));
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNColliderComponent>(id);
    AddComponent<DYBlackHoleComponent>(id);
    DYPolarityComponent polarity;
    polarity.polarity = Neutral;
    AddComponent<DYPolarityComponent>(id, polarity);
    AddComponent<DYHitPulseComponent>(id);

    // Because of that move, ColliderOf is called afresh below; a reference taken before SetLayer
    // could point at the wrong collider.
    ColliderOf(id).SetLayer("BlackHole"); // moves the collider within its pool
    ColliderOf(id).radius = kIdleRadius;
    TransformOf(id).SetScale(kIdleScale, kIdleScale);
    // Nothing to see or touch until W launches it.
    VNEntity::SetActive(false);
}

// Switching on restarts both timers; switching off restores the idle size and clears opened, so
// the next launch travels again before it opens. Position and velocity are not set here.
void DYBlackHole::SetActive(bool on) {
    if (on) {
        launched = true;
        holdTime = 4.0f;
        travelTime = 2.5f;
    } else {
        launched = false;
        TransformOf(id).SetScale(kIdleScale, kIdleScale);
        ColliderOf(id).radius = kIdleRadius;
        Component().opened = false;
    }
    VNEntity::SetActive(on);
}

// Runs travel, growth and shrinking in turn. From scale 0.05, growing 1 per second for the 4
// second hold reaches about 4.05 unless maxScale stops it sooner; shrinking at 3 per second then
// takes about 1.35 seconds.
void DYBlackHole::UpdateLaunched(float dt) {
    auto& hole = Component();
    auto& t = TransformOf(id);
    if (!hole.opened) {
        travelTime -= dt;
        if (travelTime < 0.0f) {
            hole.opened = true;
            PhysicsOf(id).velocity = vec2(0.0f, 0.0f);
        }
    }
    // The hold time does not run down during travel; the frame that opens the hole goes on to grow
    // it.
    if (!hole.opened) return;

    if (holdTime > 0.0f && t.scale.x < hole.maxScale) {
        t.SetScale(t.scale.x + dt, t.scale.y + dt);
        ColliderOf(id).radius = t.scale.x * 0.5f;
    }
    holdTime -= dt;
    if (holdTime < 0.0f) {
        if (t.scale.x > 0.01f) {
            t.SetScale(t.scale.x - 3.0f * dt, t.scale.y - 3.0f * dt);
            ColliderOf(id).radius = t.scale.x * 0.5f;
        } else {
            // Goes through the override, which also resets the hole for another launch.
            SetActive(false);
        }
    }
}

DYBlackHoleComponent& DYBlackHole::Component() { return Part<DYBlackHoleComponent>(id); }

} // namespace DY
