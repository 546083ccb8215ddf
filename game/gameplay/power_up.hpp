// DYPowerUp: one pooled pick-up. A spawner places it where an enemy died; it
// drifts and bounces inside the player's half of the screen until the
// player flies into it.
#pragma once

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/power_up_components.hpp"

namespace DY {

class DYPowerUp : public VOREN::VNEntity {
public:
    DYPowerUp();
    ~DYPowerUp() override;

    // Every component on or off; inUse follows, so a picked-up or reset
    // power-up is free for the next drop.
    void SetActive(bool on) override;
    // The bounce box x -1.75..0, y -1..1: a velocity leading out of it is
    // turned back. The stage calls it for every pooled power-up each frame.
    void Update();
    // Places a power-up of the given kind at `position` with a random drift
    // and its sound.
    void SpawnKind(PowerUpKind kind, VOREN::vec2 position);

    DYPowerUpComponent& Component();

    // The power-up entity with this id, or null: collision handlers receive
    // ids and must reach the entity's own SetActive.
    static DYPowerUp* Find(VOREN::EntityID id);

    bool inUse = false;

private:
    // Every live power-up, newest first (a few dozen at most).
    static DYPowerUp* liveHead;
    DYPowerUp* nextLive = nullptr;
};

// Sprite layer of a kind in the power-up batch's texture array.
float PowerUpTextureIndex(PowerUpKind kind);

} // namespace DY
