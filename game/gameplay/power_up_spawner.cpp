// The drop roll, the weighted choice of kind and placement from the pool.
#include "game/gameplay/power_up_spawner.hpp"

#include "game/gameplay/game_random.hpp"

using namespace VOREN;

namespace DY {

// The generator is seeded by the stage that owns the spawner, when it is built.
DYPowerUpSpawner::DYPowerUpSpawner(EntityID player_) : player(player_) {}

void DYPowerUpSpawner::OfferDrop(vec2 position) {
    const int r = GameRand() % 100;
    if (r <= dropChance) {
        if (const auto* inventory = GetComponent<DYPowerUpComponent>(player)) Spawn(*inventory, position);
        else Spawn(DYPowerUpComponent{}, position);
        // Reset even when the pool was full and nothing was placed.
        dropChance = baseDropChance;
    } else {
        dropChance += dropChanceStep;
    }
}

DYPowerUp* DYPowerUpSpawner::FreePowerUp() {
    for (DYPowerUp& p : powerUps)
        if (!p.inUse) return &p;
    return nullptr;
}

void DYPowerUpSpawner::Spawn(const DYPowerUpComponent& inventory, vec2 position) {
    for (;;) {
        DYPowerUp* powerUp = FreePowerUp();
        if (powerUp == nullptr) return;

        // Cumulative weights; a roll for a special weapon whose slot is
        // filled rolls again. Spread, homing and heal need no slot, so the
        // loop ends after a few rolls at most.
        const float f = GameRandUnit() * 100.0f;
        float edge = spreadWeight;
        PowerUpKind kind;
        if (f <= edge) {
            kind = Spread;
        } else if (f <= (edge += homingWeight)) {
            kind = Homing;
        } else if (f <= (edge += radialWeight)) {
            if (inventory.radialFlag) continue;
            kind = Radial;
        } else if (f <= (edge += blackHoleWeight)) {
            if (inventory.blackHoleFlag) continue;
            kind = BlackHole;
        } else if (f <= (edge += healWeight)) {
            kind = Heal;
        } else {
            return;
        }
        powerUp->SpawnKind(kind, position);
        return;
    }
}

bool DYPowerUpSpawner::TakeRadialNotice() {
    for (DYPowerUp& p : powerUps) {
        auto& c = p.Component();
        if (c.radialFlag) {
            c.radialFlag = false;
            return true;
        }
    }
    return false;
}

bool DYPowerUpSpawner::TakeBlackHoleNotice() {
    for (DYPowerUp& p : powerUps) {
        auto& c = p.Component();
        if (c.blackHoleFlag) {
            c.blackHoleFlag = false;
            return true;
        }
    }
    return false;
}

void DYPowerUpSpawner::Reset() {
    for (DYPowerUp& p : powerUps) p.SetActive(false);
    dropChance = baseDropChance;
}

void DYPowerUpSpawner::UpdatePowerUps() {
    for (DYPowerUp& p : powerUps) p.Update();
}

} // namespace DY
