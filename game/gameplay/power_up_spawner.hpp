// DYPowerUpSpawner: the drop rules and the pool of ten pick-ups. A dying
// enemy offers a drop; the chance grows with every death that dropped
// nothing and falls back after a drop. The kind is chosen by weight, never
// a special weapon whose slot the player has filled already.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/power_up.hpp"
#include "game/gameplay/power_up_components.hpp"

namespace DY {

class DYPowerUpSpawner : public VOREN::VNEntity {
public:
    static constexpr std::int32_t kPoolSize = 10;

    explicit DYPowerUpSpawner(VOREN::EntityID player);

    // An enemy died at `position`: roll for a drop there (R mod 100 at most
    // dropChance drops).
    virtual void OfferDrop(VOREN::vec2 position);
    // Places a random power-up from the pool at `position`; nothing when all
    // ten are out. `inventory` decides the re-rolls of filled Q and W slots.
    void Spawn(const DYPowerUpComponent& inventory, VOREN::vec2 position);

    // The first power-up of the pool not in use, or null.
    DYPowerUp* FreePowerUp();
    DYPowerUp& PowerUp(std::int32_t i) { return powerUps[static_cast<std::size_t>(i)]; }

    // A pick-up that filled the Q (radial) or W (black hole) slot leaves its
    // flag set for the stage, which lights the slot's icon: these clear the
    // flag of the first such power-up in pool order and say whether there
    // was one. One notice per slot and frame.
    bool TakeRadialNotice();
    bool TakeBlackHoleNotice();

    // What a stage's Init does: every power-up put back, the chance reset.
    void Reset();
    // Each power-up's bounce box, as the stage runs it every frame.
    void UpdatePowerUps();

    VOREN::EntityID player;
    float spreadWeight = 27.5f;
    float homingWeight = 27.5f;
    float radialWeight = 10.0f;
    float blackHoleWeight = 10.0f;
    float healWeight = 25.0f;
    std::int32_t baseDropChance = 5;
    std::int32_t dropChanceStep = 2;
    std::int32_t dropChance = 5;
    std::array<DYPowerUp, kPoolSize> powerUps;
};

} // namespace DY
