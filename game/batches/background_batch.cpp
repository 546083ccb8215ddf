// Scrolling background layers and still pictures.
#include "game/batches/background_batch.hpp"

#include "engine/app/clock.hpp"

using namespace VOREN;

namespace DY {

DYBackgroundBatch::DYBackgroundBatch(const std::vector<std::string>& paths, bool scroll_)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "bgscroll_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "bgscroll_fs.glsl")),
      indirect(CreateQuadIndirectBuffer()),
      textures(LoadTextureArray(paths)),
      scroll(scroll_),
      layerCount(static_cast<float>(paths.size())) {
    instanceCapacity = kSlots;
    vertexArray = CreateInstancedQuadVertexArray({1});
    models = CreateModelMatrixBuffer(kSlots);
    layers = CreateInstanceBuffer(2, kSlots, 1);
}

void DYBackgroundBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    if (slot >= kSlots || !models || !layers || !indirect) return;
    WriteModelMatrix(models, slot, entity);
    layers.As<float>()[slot] = EntitySpriteLayer(entity);
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYBackgroundBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0 || !indirect) return;
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, textures.get());
    fragmentProgram->SetFloat("numBGs", layerCount);
    vertexProgram->SetFloat("elapsedTime", scroll ? gameTime : 0.0f);
    BindCamera(cameraBuffer);
    DrawQuadInstancesIndirect(*vertexArray, quad, {models.buffer.get(), layers.buffer.get()}, indirect);
}

} // namespace DY
