// The interface widgets' components: the selection state every interactive
// widget carries, a slider's range and value, a dialog's fade, and the title
// logo's animation values. Plain records; the widgets and scenes that own
// them drive them, the interface batches draw them.
#pragma once

#include <cstdint>

#include "engine/ecs/component.hpp"

namespace DY {

// Scenes poll it: Activated stays until the owning scene has acted on it and
// set it back to Selected.
enum InteractiveState : std::int32_t {
    Idle = 0,
    Selected = 1,
    Activated = 2,
};

struct DYInteractiveUIComponent : VOREN::VNComponent {
    std::int32_t state = Idle; // an InteractiveState
};

struct DYSliderComponent : VOREN::VNComponent {
    float minValue = 0.0f;
    float maxValue = 100.0f;
    float displayedValue = 100.0f; // eased toward value by the slider batch
    float value = 100.0f;
    bool onOffSwitch = false; // drawn as a check box: checked looks unlike selected
};

struct DYUIDialogComponent : VOREN::VNComponent {
    bool done = false;  // fades: the limit was reached; pulse: fading down
    float speed = 2.0f; // alpha per second
    float alpha = 0.0f; // opacity the dialog batch draws
};

struct DYLogoComponent : VOREN::VNComponent {
    float sweep = -0.3f;
    float glow = 0.2f;
    float lit = 0.0f;
    std::int32_t phase = 0;
};

} // namespace DY
