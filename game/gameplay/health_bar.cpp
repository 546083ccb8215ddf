// Health bar construction.
#include "game/gameplay/health_bar.hpp"

#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

// Assembles the bar from a transform, a renderable in the health-bar batch and the component
// holding its values.
DYHealthBar::DYHealthBar() {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kHealthBarBatch));
    AddComponent<DYHealthBarComponent>(id);
}

} // namespace DY
