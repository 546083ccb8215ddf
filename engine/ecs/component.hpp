// Base of every component. Components are plain values kept in the pools of
// the registry; a pool copies them around when it compacts.
#pragma once

#include "engine/ecs/entity.hpp"

namespace VOREN {

class VNComponent {
public:
    virtual ~VNComponent() = default;

    EntityID owner = 0;    // full id of the owning entity, written when added
    bool userFlag = false; // free for game code; the engine never reads it
    bool active = true;
};

} // namespace VOREN
