// Power-up pick-ups and black holes.
#include "game/batches/powerup_object_batch.hpp"

#include <epoxy/gl.h>
#include "engine/render/quad_draw.hpp"

using namespace VOREN;

namespace DY {

// Collects one model matrix and one texture layer per entity in mapped buffers, then draws them
// all with a single instanced call. AddInstance writes at the slot given by instanceCount, which
// it does not advance itself, and records the number to draw in drawCount. Render consumes that
// number and sets it back to zero.
DYPowerupObjectBatch::DYPowerupObjectBatch(const std::vector<std::string>& paths)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "powerup_shader_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "powerup_shader_fs.glsl")),
      textures(LoadTextureArray(paths)) {
    instanceCapacity = kSlots;
    vertexArray = CreateInstancedQuadVertexArray({1});
    models = CreateModelMatrixBuffer(kSlots);
    layers = CreateInstanceBuffer(2, kSlots, 1);
}

void DYPowerupObjectBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    // Entities past the last slot, or arriving when a buffer is missing, are dropped and drawCount
    // stays as it was.
    if (slot >= kSlots || !models || !layers) return;
    WriteModelMatrix(models, slot, entity);
    layers.As<float>()[slot] = EntitySpriteLayer(entity);
    // A count, not an index: filling slot 4 means five quads.
    drawCount = static_cast<std::int32_t>(slot + 1);
}

void DYPowerupObjectBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (drawCount <= 0) return;
    vertexArray->Bind();
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, textures.get());
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    vertexArray->BindVertexBuffer(*models.buffer);
    vertexArray->BindVertexBuffer(*layers.buffer);
    quad.elements->Bind();
    DrawQuadInstances(static_cast<std::uint32_t>(drawCount));
    quad.elements->Unbind();
    VNVertexArray::Unbind();
    drawCount = 0;
}

} // namespace DY
