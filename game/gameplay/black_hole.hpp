// The black hole the player launches with W: it travels, opens, grows, holds,
// shrinks and resets. Its pull and crush act through the collision handlers
// of the power-up rules.
#pragma once

#include "engine/ecs/ecs.hpp"

namespace DY {

struct DYBlackHoleComponent : VOREN::VNComponent {
    bool opened = false;
    float maxScale = 1.125f;
    float pull = 0.3f;
};

class DYBlackHole : public VOREN::VNEntity {
public:
    DYBlackHole();

    // On: launched, 2.5 s of travel and 4 s of hold ahead. Off: back to its
    // idle size, closed.
    void SetActive(bool on) override;
    // The launched hole's timeline, run from the player's update.
    void UpdateLaunched(float dt);

    DYBlackHoleComponent& Component();

    bool launched = false;
    float travelTime = 0.0f;
    float holdTime = 0.0f;
};

} // namespace DY
