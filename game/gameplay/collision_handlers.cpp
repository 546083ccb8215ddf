// Ship collision handlers and their registration.
#include "game/gameplay/collision_handlers.hpp"

#include <algorithm>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/bullet.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/power_up_handlers.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/gameplay/run.hpp"

using namespace VOREN;

namespace DY {

namespace {

constexpr float kEnemyBulletShieldCost = 70.0f;
constexpr float kRamDamageToPlayer = 50.0f;
constexpr float kRamDamageToEnemy = 1000.0f;
constexpr float kHealthWarningLevel = 20.0f;

// The bullet's component if it is still live; a bullet retired earlier this
// frame (by another target) must not hit again.
DYBulletComponent* LiveBullet(EntityID bullet) {
    auto* bc = GetComponent<DYBulletComponent>(bullet);
    return bc != nullptr && bc->active ? bc : nullptr;
}

void Retire(DYBulletComponent& bc) {
    bc.timeToLive = 0.0f;
    bc.active = false;
}

// One spark burst where the bullet hit, and its ribbon gone.
void BurstAndStopTrail(EntityID bullet) {
    if (auto* s = GetComponent<VNComputeEmitterSignalerComponent>(bullet)) s->signal = 0;
    if (auto* trail = GetComponent<VNTrailComponent>(bullet)) {
        trail->emitting = false;
        trail->Clear();
    }
}

// A bullet's hit sounds the warning the first time in a stage that the
// ship's health falls to the warning level or below (a heal's +30 and hits of
// other sizes step past an exact 20), unless the hit was the last.
void WarnOnLowHealth(EntityID player) {
    auto* h = GetComponent<DYHealthComponent>(player);
    if (h == nullptr || h->lowHealthWarned || h->health > kHealthWarningLevel || h->health <= 0.0f) return;
    h->lowHealthWarned = true;
    PlayEntitySound(player, 0);
}

Polarity PolarityOf(EntityID entity) {
    const auto* p = GetComponent<DYPolarityComponent>(entity);
    return p != nullptr ? p->polarity : Neutral;
}

} // namespace

void PlayEntitySound(EntityID entity, int slot) {
    if (auto* source = GetComponent<VNAudioSourceComponent>(entity)) source->Play(static_cast<std::size_t>(slot));
}

void OnEnemyBulletHitsPlayer(EntityID bullet, EntityID player) {
    DYBulletComponent* bc = LiveBullet(bullet);
    if (bc == nullptr) return;
    Retire(*bc);

    if (PolarityOf(bullet) == PolarityOf(player)) {
        if (auto* shield = GetComponent<DYShieldComponent>(player)) {
            shield->energy -= std::min(shield->maxEnergy, kEnemyBulletShieldCost);
            shield->energy = std::max(shield->energy, 0.0f);
        }
        ThisRun().score.BulletAbsorbed();
    } else {
        AddHitPulse(player);
        TakeDamage(player, bc->damage * ThisRun().Numbers().enemyBulletDamage);
        ThisRun().score.PlayerHit();
        PlayEntitySound(player, 1);
        WarnOnLowHealth(player);
    }
    BurstAndStopTrail(bullet);
}

void OnPlayerBulletHitsEnemy(EntityID bullet, EntityID enemy) {
    DYBulletComponent* bc = LiveBullet(bullet);
    if (bc == nullptr) return;
    Retire(*bc);
    TakeDamage(enemy, bc->damage);
    AddHitPulse(enemy);
    PlayEntitySound(enemy, 1);
    BurstAndStopTrail(bullet);
}

void OnPlayerMeetsEnemy(EntityID player, EntityID enemy) {
    AddHitPulse(player);
    TakeDamage(player, kRamDamageToPlayer);
    TakeDamage(enemy, kRamDamageToEnemy);
    ThisRun().score.PlayerHit();
}

void RegisterGameplayCollisions() {
    SelectCollisionLayer("BlackHole");
    AddCollisionHandler("Player", OnBlackHoleMeetsShip);
    AddCollisionHandler("Enemy", OnBlackHoleMeetsShip);
    AddCollisionHandler("PlayerBullet", OnBlackHoleMeetsProjectile);
    AddCollisionHandler("PlayerMissle", OnBlackHoleMeetsProjectile);
    AddCollisionHandler("EnemyBullet", OnBlackHoleMeetsProjectile);

    SelectCollisionLayer("EnemyBullet");
    AddCollisionHandler("Player", OnEnemyBulletHitsPlayer);

    SelectCollisionLayer("PlayerBullet");
    AddCollisionHandler("Enemy", OnPlayerBulletHitsEnemy);

    SelectCollisionLayer("PlayerMissle");
    AddCollisionHandler("Enemy", OnMissileMeetsEnemy);

    SelectCollisionLayer("PowerUp");
    AddCollisionHandler("Player", OnPowerUpMeetsPlayer);

    SelectCollisionLayer("Player");
    AddCollisionHandler("Enemy", OnPlayerMeetsEnemy);

    collisionSystem.selectedLayer = -1;
}

} // namespace DY
