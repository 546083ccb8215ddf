// The HUD icon of one special-weapon slot (Q radial, W black hole).
#pragma once

#include <cstdint>

#include "engine/ecs/ecs.hpp"

namespace DY {

struct DYPowerupUIComponent : VOREN::VNComponent {
    float overlayAlpha = 0.0f;
    float powerupAlpha = 0.0f;
    float iconScale = 0.0f;
    float baseScale = 0.0f;
    float targetScale = 0.0f;
    float flash = 0.0f;
    std::int32_t iconState = 1;
};

class DYPowerupUI : public VOREN::VNEntity {
public:
    DYPowerupUI();
    // The slot's weapon was used: the icon empties and flashes.
    void Pulse();
    // A pick-up filled the slot: the icon shows, under a bright overlay
    // that fades (iconState 0 until it has).
    void ShowFilled();
    // The stage's per-frame easing: the overlay fades at 1.5 per second,
    // the icon eases toward targetScale, the flash fades.
    void Animate(float dt);
    // At rest, as a stage leaves it when it is freed.
    void Rest();
    DYPowerupUIComponent& Component();
};

} // namespace DY
