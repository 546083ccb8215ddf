// The system table of the frame loop and its hooks, empty until start-up
// fills them (engine_install.cpp).
#include "engine/app/engine_systems.hpp"

#include "engine/ecs/collision.hpp"
#include "engine/ecs/physics.hpp"
#include "engine/ecs/transform.hpp"

namespace VOREN {

VNEngineSystems engineSystems{&physicsSystem, &collisionSystem, &transformSystem, nullptr, nullptr, nullptr};
VNPlatformHooks platformHooks;
VNServiceHooks serviceHooks;

VNEngineSystems DefaultEngineSystems() {
    return VNEngineSystems{&physicsSystem, &collisionSystem, &transformSystem, nullptr, nullptr, nullptr};
}

} // namespace VOREN
