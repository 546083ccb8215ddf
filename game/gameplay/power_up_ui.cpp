// Slot icon construction, its pulse on use and the stage's easing of it.
#include "game/gameplay/power_up_ui.hpp"

#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

// Animates a slot icon from values kept in its component, which the other methods set and Animate
// then moves along. ShowFilled enters iconState 0, and Animate returns it to 1 when the overlay
// has faded; Pulse and Rest go to 1 directly.
DYPowerupUI::DYPowerupUI() {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kPowerupUIBatch));
    AddComponent<VNSpriteComponent>(id, 0.0f);
    AddComponent<DYPowerupUIComponent>(id);
}

void DYPowerupUI::Pulse() {
    auto& c = Component();
    c.iconScale = c.baseScale * 1.05f;
    c.overlayAlpha = 0.0f;
    c.powerupAlpha = 0.0f;
    c.flash = 1.0f;
    c.iconState = 1;
}

void DYPowerupUI::ShowFilled() {
    auto& c = Component();
    // Starting above 1 lengthens the fade: at 1.5 per second, 1.3 lasts about 0.87 seconds.
    c.overlayAlpha = 1.3f;
    c.powerupAlpha = 1.0f;
    c.iconState = 0;
}

void DYPowerupUI::Animate(float dt) {
    auto& c = Component();
    if (c.iconState == 0) {
        c.overlayAlpha -= 1.5f * dt;
        if (c.overlayAlpha <= 0.0f) {
            c.overlayAlpha = 0.0f;
            c.iconState = 1;
        }
    }
    // Closes a share of the remaining gap: a tenth of it at 60 frames per second.
    c.iconScale += (c.targetScale - c.iconScale) * (6.0f * dt);
    c.flash -= 1.5f * dt;
}

void DYPowerupUI::Rest() {
    auto& c = Component();
    c.iconScale = 1.05f * c.baseScale;
    c.overlayAlpha = 0.0f;
    c.flash = 1.0f;
    c.iconState = 1;
}

DYPowerupUIComponent& DYPowerupUI::Component() { return Part<DYPowerupUIComponent>(id); }

} // namespace DY
