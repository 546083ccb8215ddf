// GPU particles: the batch base that advances and draws the records.
#include "engine/render/particles.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ecs/registry.hpp"

namespace VOREN {

// Runs a particle batch on one mapped buffer divided into a ring of slots. Signal has the
// subclass's EmitBurst write fresh records into the next slot from the CPU, Simulate runs the
// compute program over the same buffer, and Render draws its records as instanced quads. Simulate
// and Render do nothing if their programs did not link or the buffer is missing.
VNParticleComputeBatch::VNParticleComputeBatch(std::uint32_t perSlot, std::uint32_t slots,
                                               const std::string& computePath, const std::string& vertexPath,
                                               const std::string& fragmentPath)
    : VNParticleComputeBatch(perSlot, slots, LoadShaderProgram(GL_COMPUTE_SHADER, computePath),
                             LoadShaderProgram(GL_VERTEX_SHADER, vertexPath),
                             LoadShaderProgram(GL_FRAGMENT_SHADER, fragmentPath)) {}

VNParticleComputeBatch::VNParticleComputeBatch(std::uint32_t perSlot, std::uint32_t slots,
                                               std::unique_ptr<VNShaderProgram> compute,
                                               std::unique_ptr<VNShaderProgram> vertex,
                                               std::unique_ptr<VNShaderProgram> fragment)
    : particlesPerSlot(perSlot),
      slotCount(slots),
      computeProgram(std::move(compute)),
      vertexProgram(std::move(vertex)),
      fragmentProgram(std::move(fragment)) {
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(RecordCount()) * kParticleRecordBytes;
    // GL refuses storage of size 0, so a batch without records still gets room for one.
    particles = CreateMappedStorageBuffer(bytes > 0 ? bytes : kParticleRecordBytes, 0);
    if (particles.ptr) std::memset(particles.ptr, 0, static_cast<std::size_t>(particles.Bytes()));
}

VNParticleSlot VNParticleComputeBatch::Slot(std::uint32_t slot) const {
    // A capacity of 0 makes At return null for every index, so the null base is never offset.
    if (!particles.ptr || slot >= slotCount) return VNParticleSlot(nullptr, 0);
    // With 100 particles per slot, slot 2 starts at byte 2 * 100 * 48 = 9600. Widening the slot
    // number first keeps the product out of 32-bit arithmetic.
    return VNParticleSlot(particles.As<std::byte>() + std::size_t(slot) * particlesPerSlot * kParticleRecordBytes,
                          particlesPerSlot);
}

void VNParticleComputeBatch::Signal(EntityID entity, std::int32_t signal) {
    if (signal != EmitOnce && signal != EmitEveryFrame) return;
    // Also keeps the modulo below from dividing by zero.
    if (slotCount == 0) return;
    EmitBurst(entity, Slot(nextSlot));
    // With 3 slots the order is 0, 1, 2, 0: a new burst reuses the oldest slot even if its
    // particles are still alive.
    nextSlot = (nextSlot + 1) % slotCount;
}

void VNParticleComputeBatch::SetSimulationUniforms(float dt) { computeProgram->SetFloat("dt", dt); }

// A program that did not link has already said so; running it every frame
// would only add a GL error per frame.
void VNParticleComputeBatch::Simulate(GLuint pipeline, float dt) {
    if (!computeProgram->Linked() || !particles) return;
    computeProgram->Use(pipeline);
    particles.buffer->BindBase();
    SetSimulationUniforms(dt);
    glDispatchCompute(slotCount, 1, 1);
}

void VNParticleComputeBatch::Render(GLuint pipeline, const VNElementBuffer& quadElements,
                                    const VNUniformBuffer& cameraBuffer) {
    (void)cameraBuffer; // bound at binding 0 by the renderer for the whole frame
    if (!vertexProgram->Linked() || !fragmentProgram->Linked() || !particles) return;
    vertexProgram->Use(pipeline);
    fragmentProgram->Use(pipeline);
    // Bound again because the renderer simulates every batch before drawing the first; otherwise
    // the binding would still hold the last simulated batch's records.
    particles.buffer->BindBase();
    quadElements.Bind();
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(RecordCount()));
    quadElements.Unbind();
}

} // namespace VOREN
