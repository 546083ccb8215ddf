// Small but real batches for renderer tests and benchmarks: an instanced
// sprite batch (one quad per entity from its transform, flat colour or a soft
// disc, optional glow) and a particle batch with simple linear motion, plus a
// counter of the draw and dispatch calls a frame makes.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/entity.hpp"
#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/rendering_batch.hpp"
#include "engine/render/shader_program.hpp"

namespace DYTest {

// Who was added to and drawn by which test batch, in call order.
struct BatchLog {
    std::vector<std::string> renders;                          // batch names, one per Render
    std::vector<std::pair<std::string, VOREN::EntityID>> adds; // (batch, entity) per AddInstance
};

class SpriteTestBatch final : public VOREN::VNRenderingBatch {
public:
    enum class Shape { Square = 0, Disc = 1 };

    // `glow` scales what goes to the glow target (0: nothing glows).
    SpriteTestBatch(std::string name, VOREN::vec4 color, float glow, std::uint32_t capacity = 5000,
                    Shape shape = Shape::Square, BatchLog* log = nullptr);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(GLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::string name;
    VOREN::vec4 color;
    float glow;
    Shape shape;
    BatchLog* log;
    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram, fragmentProgram;
    std::unique_ptr<VOREN::VNVertexBuffer> quadVertices;
    std::unique_ptr<VOREN::VNElementBuffer> quadElements;
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models; // binding 1: 3 x vec3
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> colors; // binding 2: vec4 colour + glow
};

// Records 48 bytes each: the engine's VNParticleRecord. Compute moves each
// live record by velocity x dt and counts life down; the quad is `size`
// world units wide, coloured by the record, glowing as much as it shows.
class ParticleTestBatch final : public VOREN::VNParticleComputeBatch {
public:
    ParticleTestBatch(std::uint32_t particlesPerSlot, std::uint32_t slotCount, float size = 0.1f);
    // Reads the records back from the GPU (the mapping is write-only).
    std::vector<VOREN::VNParticleRecord> ReadRecords() const;
    int bursts = 0;

protected:
    // Every particle of a burst: the emitter's colour, the entity's position,
    // velocity (speedRange[0], 0), life lifetime[0]; as many as `count` asks,
    // through the slot's bounds.
    void EmitBurst(VOREN::EntityID entity, const VOREN::VNParticleSlot& slot) override;
};

// Counts GL draw and dispatch calls while it lives by swapping the loader's
// function pointers for counting ones that forward to the driver.
class DrawCallCounter {
public:
    DrawCallCounter();
    ~DrawCallCounter();
    DrawCallCounter(const DrawCallCounter&) = delete;
    DrawCallCounter& operator=(const DrawCallCounter&) = delete;
    static int draws;
    static int dispatches;
    static void Reset() { draws = dispatches = 0; }
};

} // namespace DYTest
