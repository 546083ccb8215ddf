// Collision handlers of the special weapons and pick-ups: the black hole's
// pull and crush, the missiles' target search and hits, and pick-ups.
#pragma once

#include "engine/ecs/entity.hpp"

namespace DY {

void OnBlackHoleMeetsShip(VOREN::EntityID hole, VOREN::EntityID ship);
void OnBlackHoleMeetsProjectile(VOREN::EntityID hole, VOREN::EntityID projectile);
void OnMissileMeetsEnemy(VOREN::EntityID missile, VOREN::EntityID enemy);
void OnPowerUpMeetsPlayer(VOREN::EntityID powerUp, VOREN::EntityID player);

} // namespace DY
