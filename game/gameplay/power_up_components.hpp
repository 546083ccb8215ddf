// Power-up kinds and the component that is both a pick-up's flags and the
// player's inventory.
#pragma once

#include <cstdint>

#include "engine/ecs/component.hpp"

namespace DY {

enum PowerUpKind : std::int32_t {
    Spread = 0,
    Homing = 1,
    Radial = 2,
    BlackHole = 3,
    Heal = 4,
    NoPowerUp = 5, // a component that is not a pick-up
};

struct DYPowerUpComponent : VOREN::VNComponent {
    std::int32_t spreadLevel = 0;
    std::int32_t homingCount = 0;
    bool blackHoleFlag = false; // inventory: W slot filled; pick-up: it filled the slot
    bool radialFlag = false;    // inventory: Q slot filled; pick-up: it filled the slot
    PowerUpKind kind = NoPowerUp;
};

} // namespace DY
