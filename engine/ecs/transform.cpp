// The transform system.
#include "engine/ecs/transform.hpp"

#include "engine/ecs/registry.hpp"

namespace VOREN {

// Brings model matrices up to date lazily: only transforms flagged dirty are multiplied out, and
// the rebuild clears their flag.
VNTransformSystem transformSystem;

void VNTransformSystem::Init() { RegisterComponent<VNTransformComponent>(); }

void VNTransformSystem::Update(float) {
    for (VNTransformComponent& t : GetComponentPool<VNTransformComponent>().dense)
        if (t.dirty) t.RebuildModelMatrix();
}

} // namespace VOREN
