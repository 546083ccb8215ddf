// The special weapons' and pick-ups' collision handlers. Their rules are not
// in the game yet: the black hole neither pulls nor crushes, missiles keep
// searching, pick-ups are not collected.
#include "game/gameplay/power_up_handlers.hpp"

namespace DY {

void OnBlackHoleMeetsShip(VOREN::EntityID, VOREN::EntityID) {}
void OnBlackHoleMeetsProjectile(VOREN::EntityID, VOREN::EntityID) {}
void OnMissileMeetsEnemy(VOREN::EntityID, VOREN::EntityID) {}
void OnPowerUpMeetsPlayer(VOREN::EntityID, VOREN::EntityID) {}

} // namespace DY
