// The drop offer of a dying enemy. Until the pick-ups exist, no offer drops
// anything.
#include "game/gameplay/power_up_spawner.hpp"

namespace DY {

DYPowerUpSpawner::DYPowerUpSpawner(VOREN::EntityID player_) : player(player_) {}

void DYPowerUpSpawner::OfferDrop(VOREN::vec2) {}

} // namespace DY
