// Character construction, damage and the hit flash.
#include "game/gameplay/character.hpp"

#include <algorithm>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

// The base entity is built first (its id), then the gun member, then the
// components, so a character's bullets carry lower ids than its collider.
DYCharacter::DYCharacter() : gun(id, 100) {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kCharacterBatch));
    AddComponent<VNSpriteComponent>(id, 1.0f);
    AddComponent<VNPhysicsComponent>(id, vec2(1.0f, 1.0f));
    AddComponent<VNColliderComponent>(id);
    AddComponent<DYPolarityComponent>(id);
    AddComponent<DYHealthComponent>(id);
    AddComponent<DYHitPulseComponent>(id);
    TransformOf(id).SetScale(0.2f, 0.2f);
    SetHealth(100.0f);
}

float DYCharacter::Health() const { return Part<DYHealthComponent>(id).health; }
void DYCharacter::SetHealth(float health) { Part<DYHealthComponent>(id).health = health; }
Polarity DYCharacter::GetPolarity() const { return Part<DYPolarityComponent>(id).polarity; }
vec2 DYCharacter::Position() const { return TransformOf(id).position; }

void TakeDamage(EntityID entity, float amount) {
    auto* h = GetComponent<DYHealthComponent>(entity);
    if (h == nullptr || h->invulnerableTime > 0.0f) return;
    h->invulnerableTime = 0.0f;
    h->health -= amount;
}

void AddHitPulse(EntityID entity) {
    auto* p = GetComponent<DYHitPulseComponent>(entity);
    if (p == nullptr) return;
    p->pulse = std::min(p->pulse + 0.8f, 1.0f);
}

void DYHitPulseUpdateSystem::Update(float dt) {
    for (auto& p : GetComponentPool<DYHitPulseComponent>().dense) {
        if (p.pulse > 0.0f) p.pulse = std::max(p.pulse - 6.0f * dt, 0.0f);
    }
}

} // namespace DY
