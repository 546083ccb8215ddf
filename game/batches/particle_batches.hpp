// The game's three GPU particle batches: engine exhaust, explosion sparks
// (hits and deaths) and the sparks that rise from the main-menu buttons.
// Each fills a burst slot with freshly randomised particles when an entity
// signals it; the GPU moves, fades and draws them.
#pragma once

#include <cstdint>
#include <random>

#include "engine/math/math.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/particles.hpp"

namespace DY {

// Record of the box batch: life and alive stand in the opposite order from
// the engine's record.
struct DYBoxParticleRecord {
    VOREN::vec4 color;
    VOREN::vec2 position;
    VOREN::vec2 velocity;
    float life = 0.0f;
    std::int32_t alive = 0;
    float unused[2] = {0.0f, 0.0f};
};
static_assert(sizeof(DYBoxParticleRecord) == VOREN::kParticleRecordBytes);

// The explosion batch's request for a random colour per burst: (0, 0, 0, 1)
// within single-precision epsilon in every component.
bool IsRandomBurstColor(VOREN::vec4 color);

class DYExhaustComputeBatch final : public VOREN::VNParticleComputeBatch {
public:
    DYExhaustComputeBatch(std::uint32_t particlesPerSlot, std::uint32_t slotCount);

    std::mt19937 random;

protected:
    // count particles at the entity's position plus the emitter's offset;
    // an entity without an emitter emits nothing.
    void EmitBurst(VOREN::EntityID entity, const VOREN::VNParticleSlot& slot) override;
};

class DYExplosionComputeBatch final : public VOREN::VNParticleComputeBatch {
public:
    DYExplosionComputeBatch(std::uint32_t particlesPerSlot, std::uint32_t slotCount);

    std::mt19937 random;

protected:
    // Up to a slot of particles at the entity's position, each the burst
    // colour plus its own jitter.
    void EmitBurst(VOREN::EntityID entity, const VOREN::VNParticleSlot& slot) override;
};

class DYBoxComputeBatch final : public VOREN::VNParticleComputeBatch {
public:
    DYBoxComputeBatch(std::uint32_t particlesPerSlot, std::uint32_t slotCount);

    std::mt19937 random;

protected:
    // A full slot of cyan sparks, placed in the entity's box and drifting up.
    void EmitBurst(VOREN::EntityID entity, const VOREN::VNParticleSlot& slot) override;
    // "dt" and "elapsedTime" (the unpaused running time).
    void SetSimulationUniforms(float dt) override;
};

} // namespace DY
