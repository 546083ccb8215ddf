// The HUD health bar entity; the stage copies the player's health into its
// component each frame and the health-bar batch eases toward it.
#pragma once

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/character_components.hpp"

namespace DY {

class DYHealthBar : public VOREN::VNEntity {
public:
    DYHealthBar();
};

} // namespace DY
