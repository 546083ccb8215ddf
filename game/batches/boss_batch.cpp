// The boss.
#include "game/batches/boss_batch.hpp"

#include <epoxy/gl.h>

#include "engine/ecs/registry.hpp"
#include "engine/render/quad_draw.hpp"
#include "game/gameplay/character_components.hpp"

using namespace VOREN;

namespace DY {

// One boss needs no instance buffers, so the batch keeps its matrix and hit pulse as plain
// members. AddInstance fills them and raises hasBoss; Render sends them as uniforms, draws one
// quad and lowers the flag again. Adding a second entity before Render replaces the first.
DYBossBatch::DYBossBatch(const std::vector<std::string>& paths)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "boss_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, "boss_fs.glsl")),
      textures(LoadTextureArray(paths)) {
    vertexArray = CreateQuadVertexArray();
    VNVertexArray::Unbind();
}

void DYBossBatch::AddInstance(EntityID entity) {
    hasBoss = 1;
    transform = EntityModelMatrix(entity);
    const DYHitPulseComponent* pulse = GetComponent<DYHitPulseComponent>(entity);
    // Written on both paths, so a boss without a pulse component does not keep an earlier flash.
    hitPulse = pulse ? pulse->pulse : 0.0f;
}

void DYBossBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (hasBoss != 1) return;
    vertexArray->Bind();
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, textures.get());
    vertexProgram->SetMat3("bossTransform", transform);
    fragmentProgram->SetFloat("hitPulseAmount", hitPulse);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    quad.elements->Bind();
    DrawQuad();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
    // Lowered only after a draw, so the boss must be added again for the next frame to show it.
    hasBoss = 0;
}

} // namespace DY
