// Slider, dialog and logo operations.
#include "game/ui/ui_operations.hpp"

namespace DY {

// Clamps slider values and advances dialog fades and the logo's reveal. Progress lives in the
// record passed in, so the functions keep nothing between calls.
void SetValue(DYSliderComponent& slider, float v) {
    if (v < slider.minValue) slider.value = slider.minValue;
    else if (v > slider.maxValue) slider.value = slider.maxValue;
    else slider.value = v;
}

void FadeIn(DYUIDialogComponent& dialog, float dt) {
    if (dialog.alpha < 1.0f) {
        dialog.alpha += dt * dialog.speed;
        dialog.done = false;
    } else {
        dialog.done = true;
    }
}

void FadeOut(DYUIDialogComponent& dialog, float dt) {
    if (dialog.alpha > 0.0f) {
        dialog.alpha -= dt * dialog.speed;
        dialog.done = false;
    } else {
        dialog.done = true;
    }
}

// Here done is the direction, not an end state. The call that finds a limit reached only flips it
// and leaves alpha alone, so each turn holds for one call.
void Pulse(DYUIDialogComponent& dialog, float dt) {
    if (dialog.done) {
        if (dialog.alpha > 0.0f) dialog.alpha -= dt * dialog.speed;
        else dialog.done = false;
    } else {
        if (dialog.alpha < 1.0f) dialog.alpha += dt * dialog.speed;
        else dialog.done = true;
    }
}

// Changes phase at most once a call. Counted from zero, the sweep takes about 2.2 s, the flare
// 0.65 s and the settling 0.9 s; phase 3 falls to the default and does nothing.
void Animate(DYLogoComponent& logo, float dt) {
    switch (logo.phase) {
    case 0:
        logo.sweep += 0.65f * dt;
        if (logo.sweep >= 1.4f) logo.phase = 1;
        break;
    case 1:
        logo.glow += 2.0f * dt;
        if (logo.glow >= 1.3f) {
            logo.phase = 2;
            logo.lit = 1.0f;
        }
        break;
    case 2:
        logo.glow -= 1.5f * dt;
        if (logo.glow <= 0.0f) logo.phase = 3;
        break;
    default: break;
    }
}

} // namespace DY
