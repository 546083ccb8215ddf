// Where the menu-spark batch places new particles: a rectangle relative to
// the emitting entity's position.
#pragma once

#include "engine/ecs/component.hpp"
#include "engine/math/math.hpp"

namespace DY {

struct DYBoxEmitterComponent : VOREN::VNComponent {
    VOREN::vec2 boxMin;
    VOREN::vec2 boxMax;
};

} // namespace DY
