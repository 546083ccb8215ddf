// Fading interface pictures.
#include "game/batches/ui_dialog_batch.hpp"

#include "engine/ecs/registry.hpp"
#include "game/ui/ui_components.hpp"

using namespace VOREN;

namespace DY {

DYUIDialogBatch::DYUIDialogBatch(const std::vector<std::string>& paths, bool glow_)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "dialogUI_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, glow_ ? "dialogUI_fs.glsl" : "dialogUINoBloom_fs.glsl")),
      indirect(CreateQuadIndirectBuffer()),
      textures(LoadTextureArray(paths)),
      glow(glow_) {
    instanceCapacity = kSlots;
    vertexArray = CreateQuadVertexArray();
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    vertexArray->AddLayout({{0, 1}}, 1);
    vertexArray->AddLayout({{0, 1}}, 1);
    VNVertexArray::Unbind();
    models = CreateMappedVertexBuffer(1, kSlots * 36, kSlots);
    layers = CreateMappedVertexBuffer(2, kSlots * 4, kSlots);
    opacities = CreateMappedVertexBuffer(3, kSlots * 4, kSlots);
}

void DYUIDialogBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    if (slot >= kSlots || !models || !layers || !opacities || !indirect) return;
    WriteModelMatrix(models, slot, entity);
    layers.As<float>()[slot] = EntitySpriteLayer(entity);
    const DYUIDialogComponent* dialog = GetComponent<DYUIDialogComponent>(entity);
    opacities.As<float>()[slot] = dialog ? dialog->alpha : 1.0f;
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYUIDialogBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0 || !indirect) return;
    vertexArray->Bind();
    fragmentProgram->SetInt("uTextureArray", 0);
    BindBatchTextures(textures.get());
    vertexProgram->Use(pipeline);
    fragmentProgram->Use(pipeline);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    vertexArray->BindVertexBuffer(*models.buffer);
    vertexArray->BindVertexBuffer(*layers.buffer);
    vertexArray->BindVertexBuffer(*opacities.buffer);
    quad.elements->Bind();
    indirect.buffer->Bind();
    glMultiDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(indirect.buffer->commandCount), 0);
    indirect.buffer->Unbind();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
