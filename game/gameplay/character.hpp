// DYCharacter, the base of every ship (player, enemies, boss): an entity with
// a gun, health, a polarity and a hit flash; plus the damage and hit-flash
// rules all of them share.
#pragma once

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/gun.hpp"

namespace DY {

class DYCharacter : public VOREN::VNEntity {
public:
    DYCharacter();

    float Health() const;
    void SetHealth(float health);
    Polarity GetPolarity() const;
    VOREN::vec2 Position() const;

    DYGun gun; // 100 bullets
};

// Subtracts `amount` from the entity's health unless it is invulnerable;
// health may go below 0, the owner's update decides what that means.
void TakeDamage(VOREN::EntityID entity, float amount);
// Adds 0.8 to the entity's hit flash, at most 1.
void AddHitPulse(VOREN::EntityID entity);

// Fades every hit flash by 6 per second. Each stage and cutscene owns one.
class DYHitPulseUpdateSystem : public VOREN::VNSystem {
public:
    void Update(float dt) override;
};

} // namespace DY
