// Ships and bullets in one indirect draw.
#include "game/batches/character_batch.hpp"

#include "engine/ecs/registry.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/polarity.hpp"

using namespace VOREN;

namespace DY {

DYCharacterBatch::DYCharacterBatch(const std::vector<std::string>& paths)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "testVS.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "testFS.glsl")),
      indirect(CreateQuadIndirectBuffer()),
      textures(LoadTextureArray(paths)) {
    instanceCapacity = kSlots;
    vertexArray = CreateQuadVertexArray();
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    vertexArray->AddLayout({{0, 1}}, 1);
    vertexArray->AddLayout({{0, 4}}, 1);
    vertexArray->AddLayout({{0, 1}}, 1);
    VNVertexArray::Unbind();
    models = CreateMappedVertexBuffer(1, kSlots * 36, kSlots);
    layers = CreateMappedVertexBuffer(2, kSlots * 4, kSlots);
    tints = CreateMappedVertexBuffer(3, kSlots * 16, kSlots);
    hitPulses = CreateMappedVertexBuffer(4, kSlots * 4, kSlots);
}

void DYCharacterBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    if (slot >= kSlots || !models || !layers || !tints || !hitPulses || !indirect) return;
    WriteModelMatrix(models, slot, entity);
    layers.As<float>()[slot] = EntitySpriteLayer(entity);
    const DYPolarityComponent* polarity = GetComponent<DYPolarityComponent>(entity);
    const vec4 tint = PolarityColor(polarity ? polarity->polarity : Neutral);
    float* t = tints.As<float>() + slot * 4;
    t[0] = tint.x;
    t[1] = tint.y;
    t[2] = tint.z;
    t[3] = tint.w;
    const DYHitPulseComponent* pulse = GetComponent<DYHitPulseComponent>(entity);
    hitPulses.As<float>()[slot] = pulse ? pulse->pulse : 0.0f;
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYCharacterBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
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
    vertexArray->BindVertexBuffer(*tints.buffer);
    vertexArray->BindVertexBuffer(*hitPulses.buffer);
    quad.elements->Bind();
    indirect.buffer->Bind();
    glMultiDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(indirect.buffer->commandCount), 0);
    indirect.buffer->Unbind();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
