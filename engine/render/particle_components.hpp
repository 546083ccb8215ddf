// The components through which entities emit particles: an emitter (the
// burst's angles, speeds, count, life and colour) and a signaler naming the
// particle batch and asking for a burst once, every frame or not at all.
// Plain records: gameplay sets them, the particle batches (particles.hpp)
// read them.
#pragma once

#include <cstdint>
#include <random>

#include "engine/ecs/component.hpp"
#include "engine/ecs/entity.hpp"
#include "engine/math/math.hpp"

namespace VOREN {

// What to do with an entity's emitter this frame.
enum VNEmitterSignal : std::int32_t { EmitOnce = 0, EmitEveryFrame = 1, EmitterIdle = 2 };

class VNComputeEmitterSignalerComponent : public VNComponent {
public:
    VNComputeEmitterSignalerComponent() = default;
    explicit VNComputeEmitterSignalerComponent(std::uint32_t index) : computeBatchIndex(index) {}
    std::uint32_t computeBatchIndex = 0; // position in the renderer's computeBatches
    std::int32_t signal = EmitterIdle;   // 0 once (the renderer then sets 2), 1 every frame, 2 idle
};

class VNEmitterComponent : public VNComponent {
public:
    VNEmitterComponent() = default;
    VNEmitterComponent(vec2 angleRange_, vec2 speedRange_, vec2 lifetime_, std::int32_t count_, vec4 color_)
        : angleRange(angleRange_), speedRange(speedRange_), count(count_), lifetime(lifetime_), color(color_) {}
    vec2 angleRange; // degrees, 0 = +x; cut to whole degrees when used
    vec2 speedRange;
    std::int32_t count = 0; // particles per burst (a burst never exceeds one slot)
    vec2 lifetime;          // seconds; the first value is used
    vec2 offset;            // added to the entity position by the exhaust
    vec4 color;             // (0, 0, 0, 1) asks the explosion for a random colour
};

VNEmitterComponent* AddEmitter(EntityID entity, vec2 angleRange, vec2 speedRange, vec2 lifetime, std::int32_t count,
                               vec4 color);
VNComputeEmitterSignalerComponent* AddEmitterSignaler(EntityID entity, std::uint32_t computeBatchIndex);

// The angle (whole degrees, both ends included) and speed distributions of
// an emitter; reversed ranges are put in order rather than left undefined.
struct VNEmitterDistributions {
    std::uniform_int_distribution<int> angleDegrees;
    std::uniform_real_distribution<float> speed;
    explicit VNEmitterDistributions(const VNEmitterComponent& emitter);
};

} // namespace VOREN
