// Adding emitters and signalers, and an emitter's distributions.
#include "engine/render/particle_components.hpp"

#include <algorithm>

#include "engine/ecs/registry.hpp"

namespace VOREN {

// Attaches emitter and signaler components to entities, and turns an emitter's ranges into random
// distributions.
VNEmitterComponent* AddEmitter(EntityID entity, vec2 angleRange, vec2 speedRange, vec2 lifetime, std::int32_t count,
                               vec4 color) {
    return AddComponent<VNEmitterComponent>(entity, angleRange, speedRange, lifetime, count, color);
}

VNComputeEmitterSignalerComponent* AddEmitterSignaler(EntityID entity, std::uint32_t computeBatchIndex) {
    return AddComponent<VNComputeEmitterSignalerComponent>(entity, computeBatchIndex);
}

// The standard distributions require low <= high, so each pair is sorted. Angles are cut toward
// zero first: a range of 90.7 to -10.5 yields whole degrees from -10 to 90.
VNEmitterDistributions::VNEmitterDistributions(const VNEmitterComponent& e)
    : angleDegrees(std::min(static_cast<int>(e.angleRange[0]), static_cast<int>(e.angleRange[1])),
                   std::max(static_cast<int>(e.angleRange[0]), static_cast<int>(e.angleRange[1]))),
      speed(std::min(e.speedRange[0], e.speedRange[1]), std::max(e.speedRange[0], e.speedRange[1])) {}

} // namespace VOREN
