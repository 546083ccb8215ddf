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
    vertexArray = CreateQuadVertexArray();
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    vertexArray->AddLayout({{0, 1}}, 1);
    VNVertexArray::Unbind();
    models = CreateMappedVertexBuffer(1, kSlots * 36, kSlots);
    layers = CreateMappedVertexBuffer(2, kSlots * 4, kSlots);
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
    vertexArray->Bind();
    fragmentProgram->SetInt("uTextureArray", 0);
    fragmentProgram->SetFloat("numBGs", layerCount);
    vertexProgram->SetFloat("elapsedTime", scroll ? gameTime : 0.0f);
    BindBatchTextures(textures.get());
    vertexProgram->Use(pipeline);
    fragmentProgram->Use(pipeline);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    vertexArray->BindVertexBuffer(*models.buffer);
    vertexArray->BindVertexBuffer(*layers.buffer);
    quad.elements->Bind();
    indirect.buffer->Bind();
    glMultiDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(indirect.buffer->commandCount), 0);
    indirect.buffer->Unbind();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
