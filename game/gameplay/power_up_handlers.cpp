// The special weapons' and pick-ups' collision handlers.
#include "game/gameplay/power_up_handlers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/black_hole.hpp"
#include "game/gameplay/bullet.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/missile.hpp"
#include "game/gameplay/power_up.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

namespace {

constexpr EntityID kNoTarget = static_cast<EntityID>(-1);
constexpr float kCrushDamage = 20.0f;
constexpr float kCrushInterval = 0.2f; // invulnerability after each crush
constexpr float kCrushReach = 0.4f;    // of the victim's own scale
constexpr float kHealAmount = 50.0f;
constexpr float kFullHealth = 100.0f;

// Pulls `victim` toward the hole's centre with a strength that grows as it
// nears; returns the distance between the two centres. At the very centre
// there is no direction to pull in, and dividing by the distance would fill
// the velocity with NaNs, so nothing is pulled there.
float Pull(const VNTransformComponent& hole, float strength, EntityID victim) {
    const auto* t = GetComponent<VNTransformComponent>(victim);
    if (t == nullptr) return INFINITY;
    const vec2 d = hole.position - t->position;
    const float r = length(d);
    if (r > 1e-6f) {
        if (auto* p = GetComponent<VNPhysicsComponent>(victim)) ApplyImpulse(*p, (d / r) * (strength / r));
    }
    return r;
}

float ScaleOf(EntityID entity) {
    const auto* t = GetComponent<VNTransformComponent>(entity);
    return t != nullptr ? t->scale.x : 0.0f;
}

} // namespace

void OnBlackHoleMeetsShip(EntityID hole, EntityID ship) {
    auto* bh = GetComponent<DYBlackHoleComponent>(hole);
    const auto* ht = GetComponent<VNTransformComponent>(hole);
    if (bh == nullptr || ht == nullptr) return;
    if (!bh->opened) {
        // The first ship it touches opens it where it is.
        bh->opened = true;
        if (auto* p = GetComponent<VNPhysicsComponent>(hole)) p->velocity = vec2(0.0f, 0.0f);
        return;
    }
    const float r = Pull(*ht, bh->pull, ship);
    auto* h = GetComponent<DYHealthComponent>(ship);
    if (h != nullptr && r < ScaleOf(ship) * kCrushReach && h->invulnerableTime <= 0.0f) {
        h->invulnerableTime = kCrushInterval;
        h->health -= kCrushDamage;
        AddHitPulse(ship);
    }
}

void OnBlackHoleMeetsProjectile(EntityID hole, EntityID projectile) {
    const auto* bh = GetComponent<DYBlackHoleComponent>(hole);
    const auto* ht = GetComponent<VNTransformComponent>(hole);
    auto* bc = GetComponent<DYBulletComponent>(projectile);
    if (bh == nullptr || ht == nullptr || bc == nullptr || !bc->active || !bh->opened) return;
    const float r = Pull(*ht, bh->pull, projectile);
    if (r < ScaleOf(projectile) * kCrushReach) {
        // Swallowed: retired like a bullet that hit; its owner's next update
        // puts it away.
        bc->timeToLive = 0.0f;
        bc->active = false;
    }
}

void OnMissileMeetsEnemy(EntityID missile, EntityID enemy) {
    auto* m = GetComponent<DYMissleComponent>(missile);
    if (m == nullptr) return;
    if (m->locked) {
        auto* bc = GetComponent<DYBulletComponent>(missile);
        if (bc == nullptr || !bc->active) return;
        bc->timeToLive = 0.0f;
        bc->active = false;
        TakeDamage(enemy, bc->damage);
        if (auto* s = GetComponent<VNComputeEmitterSignalerComponent>(missile)) s->signal = EmitOnce;
        AddHitPulse(enemy);
        PlayEntitySound(enemy, 2);
        if (auto* trail = GetComponent<VNTrailComponent>(missile)) {
            trail->emitting = false;
            trail->Clear();
        }
        return;
    }

    // Searching: the huge search box meets every enemy in play; keep the
    // nearest one.
    const auto* mt = GetComponent<VNTransformComponent>(missile);
    const auto* et = GetComponent<VNTransformComponent>(enemy);
    if (mt == nullptr || et == nullptr) return;
    if (m->targetEntity != kNoTarget && m->targetEntity != enemy) {
        const auto* current = GetComponent<VNTransformComponent>(m->targetEntity);
        if (current != nullptr && current->active) {
            const vec2 dc = current->position - mt->position, de = et->position - mt->position;
            if (!(dot(de, de) < dot(dc, dc))) return;
        }
    }
    m->targetEntity = enemy;
}

void OnPowerUpMeetsPlayer(EntityID powerUp, EntityID player) {
    auto* item = GetComponent<DYPowerUpComponent>(powerUp);
    auto* inventory = GetComponent<DYPowerUpComponent>(player);
    if (item == nullptr || inventory == nullptr) return;
    switch (item->kind) {
    case Spread: inventory->spreadLevel += 1; break;
    case Homing: inventory->homingCount += 1; break;
    case Radial:
        if (inventory->radialFlag) return; // the slot is full: the pick-up stays
        inventory->radialFlag = true;
        item->radialFlag = true;
        break;
    case BlackHole:
        if (inventory->blackHoleFlag) return;
        inventory->blackHoleFlag = true;
        item->blackHoleFlag = true;
        break;
    case Heal: {
        auto* h = GetComponent<DYHealthComponent>(player);
        if (h == nullptr || h->health == kFullHealth) return; // nothing to heal: it stays
        h->health = std::min(h->health + kHealAmount, kFullHealth);
        break;
    }
    default: return; // not a pick-up
    }
    // Taken: through the power-up's own switch, which also frees it for the
    // next drop.
    if (DYPowerUp* p = DYPowerUp::Find(powerUp)) p->SetActive(false);
    else
        for (VNSparseBase* pool : componentPools)
            if (pool) pool->SetActive(EntityIndex(powerUp), false);
    PlayEntitySound(player, 2);
}

} // namespace DY
