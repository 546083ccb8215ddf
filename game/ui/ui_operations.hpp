// What the interface components do over time: a slider's clamped value, a
// dialog's fade in, fade out and blink, and the title logo's four-phase
// reveal. Free functions on the plain records of ui_components.hpp, so the
// widgets, the batches' tests and the scenes share one definition.
#pragma once

#include "game/batches/ui_components.hpp"

namespace DY {

// value = v clamped to [minValue, maxValue].
void SetValue(DYSliderComponent& slider, float v);

// The fades are not clamped: alpha may overshoot its limit by one step, and
// done is set by the first call that finds the limit already reached.
void FadeIn(DYUIDialogComponent& dialog, float dt);
void FadeOut(DYUIDialogComponent& dialog, float dt);
// A continuous blink between 0 and 1; done means "fading down".
void Pulse(DYUIDialogComponent& dialog, float dt);

// Sweep the light across the outline, flare the glow, light the logo, let
// the glow settle; then nothing more.
void Animate(DYLogoComponent& logo, float dt);

} // namespace DY
