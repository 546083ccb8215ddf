// Menu buttons and cursors.
#include "game/batches/menu_button_batch.hpp"

#include "engine/ecs/registry.hpp"
#include "game/ui/ui_components.hpp"

using namespace VOREN;

namespace DY {

DYMenuButtonBatch::DYMenuButtonBatch(const std::vector<std::string>& paths)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "menuVS.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "menuFS.glsl")),
      indirect(CreateQuadIndirectBuffer()),
      textures(LoadTextureArray(paths)) {
    instanceCapacity = kSlots;
    vertexArray = CreateQuadVertexArray();
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    vertexArray->AddLayout({{0, 2}}, 1);
    VNVertexArray::Unbind();
    models = CreateMappedVertexBuffer(1, kSlots * 36, kSlots);
    layerStates = CreateMappedVertexBuffer(2, kSlots * 8, kSlots);
}

void DYMenuButtonBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    if (slot >= kSlots || !models || !layerStates || !indirect) return;
    WriteModelMatrix(models, slot, entity);
    const DYInteractiveUIComponent* interactive = GetComponent<DYInteractiveUIComponent>(entity);
    float* pair = layerStates.As<float>() + slot * 2;
    pair[0] = EntitySpriteLayer(entity);
    pair[1] = interactive ? static_cast<float>(interactive->state) : 0.0f;
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYMenuButtonBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0 || !indirect) return;
    vertexArray->Bind();
    fragmentProgram->SetInt("uTextureArray", 0);
    BindBatchTextures(textures.get());
    vertexProgram->Use(pipeline);
    fragmentProgram->Use(pipeline);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    vertexArray->BindVertexBuffer(*models.buffer);
    vertexArray->BindVertexBuffer(*layerStates.buffer);
    quad.elements->Bind();
    indirect.buffer->Bind();
    glMultiDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(indirect.buffer->commandCount), 0);
    indirect.buffer->Unbind();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
