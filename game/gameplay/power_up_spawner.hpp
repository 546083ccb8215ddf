// Where a dying enemy offers its power-up drop. The drop rules (chance,
// weights, the pool of pick-ups) belong to the spawner; an enemy only knows
// this interface.
#pragma once

#include "engine/ecs/ecs.hpp"

namespace DY {

class DYPowerUpSpawner : public VOREN::VNEntity {
public:
    explicit DYPowerUpSpawner(VOREN::EntityID player);

    // An enemy died at `position`: roll for a drop there.
    virtual void OfferDrop(VOREN::vec2 position);

    VOREN::EntityID player;
};

} // namespace DY
