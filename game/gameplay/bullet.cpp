// Bullet construction and switching.
#include "game/gameplay/bullet.hpp"

#include "engine/ecs/collision.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

// Builds a bullet with its parts once and leaves it switched off; SetActive then reuses it, with
// inUse recording the switch while life and damage sit in a component that the collision handlers
// change directly.
DYBullet::DYBullet() {
    AddComponent<VNRenderableComponent>(id, RenderableIn(kCharacterBatch, kTrailBatch));
    AddComponent<VNSpriteComponent>(id, 1.0f);
    AddComponent<VNPhysicsComponent>(id, vec2(2.5f, 2.5f));
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNColliderComponent>(id);
    AddComponent<DYPolarityComponent>(id);
    DYBulletComponent bullet;
    bullet.timeToLive = 3.0f;
    bullet.damage = 20.0f;
    AddComponent<DYBulletComponent>(id, bullet);
    AddEmitterSignaler(id, 1u); // explosion batch: the hit spark
    AddEmitter(id, vec2(1.0f, 360.0f), vec2(0.05f, 1.3f), vec2(0.1f, 0.1f), 8, vec4(1.0f, 1.0f, 0.5f, 1.0f));
    AddComponent<DYHitPulseComponent>(id);
    AddTrail(id, 0.005f, 15.0f, 0.005f, vec4(1.0f, 1.0f, 1.0f, 1.0f), vec4(0.0f, 0.0f, 0.0f, 15.0f));

    auto& t = TransformOf(id);
    t.SetPosition(100.0f, 100.0f, 0.0f); // parked off screen
    t.SetScale(0.05f, 0.05f);
    auto& c = ColliderOf(id);
    c.width = 0.025f;
    c.height = 0.025f;

    // A new bullet is invisible and inert until its gun fires it.
    VNEntity::SetActive(false);
    // Because inUse is already false here, DYBullet's own SetActive(false) would return at its
    // guard, so the base version has to be called directly.
    inUse = false;
}

void DYBullet::SetActive(bool on) {
    // A hit zeroes the component's life and active flag but leaves inUse true, so the bullet must
    // be switched off here before switching it on has any effect.
    if (on == inUse) return;
    if (on) {
        if (auto* b = BulletComponent()) b->timeToLive = 3.0f;
    }
    VNEntity::SetActive(on);
    inUse = on;
}

DYBulletComponent* DYBullet::BulletComponent() const { return GetComponent<DYBulletComponent>(id); }

void DYBullet::StopTrail() {
    if (auto* trail = GetComponent<VNTrailComponent>(id)) {
        trail->emitting = false;
        // Stopping emission alone would keep the points already laid.
        trail->Clear();
    }
}

} // namespace DY
