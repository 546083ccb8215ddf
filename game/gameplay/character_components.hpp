// Components shared by the ships: polarity, health, hit flash, and the
// player-only shield, polarity animation and HUD health bar.
#pragma once

#include <cstdint>

#include "engine/ecs/component.hpp"
#include "engine/math/math.hpp"
#include "game/gameplay/polarity.hpp"

namespace DY {

struct DYPolarityComponent : VOREN::VNComponent {
    Polarity polarity = Circle;
};

struct DYHealthComponent : VOREN::VNComponent {
    float health = 100.0f;
    // While above 0 no damage is taken; each owner counts it down itself.
    float invulnerableTime = 0.0f;
    // The player's low-health warning has sounded in this stage.
    bool lowHealthWarned = false;
};

// 0..1; a hit adds 0.8, DYHitPulseUpdateSystem fades it out in 1/6 s.
struct DYHitPulseComponent : VOREN::VNComponent {
    float pulse = 0.0f;
};

struct DYShieldComponent : VOREN::VNComponent {
    float maxEnergy = 100.0f;
    float energy = 100.0f;
    float regenRate = 170.0f;   // energy per second
    std::int32_t regenLock = 0; // regeneration only while 0
};

// Drives the player batch's blend from the old polarity sprite and colour to
// the new one.
struct DYPolarityAnimationComponent : VOREN::VNComponent {
    float blend = 1.0f;
    float oldTexIndex = 0.0f;
    float currentTexIndex = 0.0f;
    VOREN::vec4 currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    VOREN::vec4 oldColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::int32_t animState = 0; // 0 idle, 1 changing, 2 change just finished
};

struct DYHealthBarComponent : VOREN::VNComponent {
    float displayedHealth = 100.0f;
    float health = 100.0f;
    float maxHealth = 100.0f;
};

} // namespace DY
