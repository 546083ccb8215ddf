// Slot icon construction and its pulse on use.
#include "game/gameplay/power_up_ui.hpp"

#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

DYPowerupUI::DYPowerupUI() {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, 5u);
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

DYPowerupUIComponent& DYPowerupUI::Component() { return Part<DYPowerupUIComponent>(id); }

} // namespace DY
