// GPU particles: the base of every particle batch (a ring of burst slots in
// a persistently mapped storage buffer, a compute program that advances every
// record each frame and a vertex/fragment pair that draws each record as one
// instanced quad).
//
// A concrete batch (made with std::make_shared of its own type, registered
// with rendererSystem.AddComputeBatch) passes its slot sizes and three
// programs to the base and implements EmitBurst, which fills one slot with
// fresh records. The renderer calls Signal for every signaler, then Simulate
// and Render on every batch, in that order, before any render batch draws.
// The emitter components are in particle_components.hpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/ecs/component.hpp"
#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/particle_components.hpp"
#include "engine/render/shader_program.hpp"

namespace VOREN {

inline constexpr std::size_t kParticleRecordBytes = 48;

// Record layout of the exhaust and explosion batches (std430, 48 bytes).
struct VNParticleRecord {
    vec4 color;
    vec2 position;
    vec2 velocity;
    std::int32_t alive = 0;
    float life = 0.0f;
    float unused[2] = {0.0f, 0.0f};
};
static_assert(sizeof(VNParticleRecord) == kParticleRecordBytes);

// The records of one slot, handed to EmitBurst. Indices at or past the slot's
// size give null, so a burst cannot spill into the next slot or past the
// buffer, whatever an emitter's count says.
class VNParticleSlot {
public:
    VNParticleSlot(std::byte* first, std::uint32_t capacity) : first(first), capacity(capacity) {}
    std::uint32_t Capacity() const { return capacity; }
    // How many of `requested` particles fit (negative counts give 0).
    std::uint32_t Clamp(std::int64_t requested) const {
        return requested <= 0 ? 0u : (requested >= capacity ? capacity : static_cast<std::uint32_t>(requested));
    }
    template <class Record = VNParticleRecord>
    Record* At(std::uint32_t i) const {
        static_assert(sizeof(Record) == kParticleRecordBytes);
        return i < capacity ? reinterpret_cast<Record*>(first + i * kParticleRecordBytes) : nullptr;
    }

private:
    std::byte* first;
    std::uint32_t capacity;
};

class VNParticleComputeBatch {
public:
    std::uint32_t particlesPerSlot = 0;
    std::uint32_t slotCount = 0;
    std::uint32_t nextSlot = 0;
    VNMappedBuffer<VNShaderStorageBuffer> particles; // binding point 0
    std::unique_ptr<VNShaderProgram> computeProgram;
    std::unique_ptr<VNShaderProgram> vertexProgram;
    std::unique_ptr<VNShaderProgram> fragmentProgram;

    // Dispatches slotCount work groups (one per slot; the compute shader's
    // local size should be particlesPerSlot) after setting "dt".
    virtual void Simulate(VNGLuint pipeline, float dt);
    // 0 or 1: one burst into slot nextSlot, then the ring advances; anything
    // else does nothing.
    virtual void Signal(EntityID entity, std::int32_t signal);
    // One instanced quad per record, alive or not. The renderer has bound the
    // unit quad's vertex array and vertex buffer and the camera block.
    virtual void Render(VNGLuint pipeline, const VNElementBuffer& quadElements, const VNUniformBuffer& cameraBuffer);

    std::uint32_t RecordCount() const { return particlesPerSlot * slotCount; }
    VNParticleSlot Slot(std::uint32_t slot) const;

protected:
    // Programs from three shader files; every record starts zeroed (dead).
    VNParticleComputeBatch(std::uint32_t particlesPerSlot, std::uint32_t slotCount, const std::string& computePath,
                           const std::string& vertexPath, const std::string& fragmentPath);
    VNParticleComputeBatch(std::uint32_t particlesPerSlot, std::uint32_t slotCount,
                           std::unique_ptr<VNShaderProgram> computeProgram,
                           std::unique_ptr<VNShaderProgram> vertexProgram,
                           std::unique_ptr<VNShaderProgram> fragmentProgram);
    // Owned through shared pointers of the concrete type (see VNRenderingBatch).
    ~VNParticleComputeBatch() = default;
    VNParticleComputeBatch(const VNParticleComputeBatch&) = delete;
    VNParticleComputeBatch& operator=(const VNParticleComputeBatch&) = delete;

    // Fills `slot` with one burst for `entity`. Called by Signal; the ring
    // advances afterwards whether or not anything was written.
    virtual void EmitBurst(EntityID entity, const VNParticleSlot& slot) = 0;
    // Sets the simulation uniforms; the default sets "dt". A batch with more
    // (an "elapsedTime") overrides it and calls this one.
    virtual void SetSimulationUniforms(float dt);
};

} // namespace VOREN
