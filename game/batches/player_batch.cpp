// The player's ship and its shield ring.
#include "game/batches/player_batch.hpp"

#include <epoxy/gl.h>

#include "engine/ecs/registry.hpp"
#include "engine/render/quad_draw.hpp"
#include "game/gameplay/character_components.hpp"

using namespace VOREN;

namespace DY {

// Draws one quad twice with two pairs of programs: first the ship, then the shield ring with the
// same matrix, colours and blend. AddInstance copies the entity's component values into members,
// and Render later uploads them as uniforms, so there is no per-instance buffer and the batch
// holds a single ship. Render draws whatever the latest AddInstance stored.
DYPlayerBatch::DYPlayerBatch(const std::vector<std::string>& paths)
    : playerVertex(LoadBatchProgram(GL_VERTEX_SHADER, "player_vs.glsl")),
      playerFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "player_fs.glsl")),
      shieldVertex(LoadBatchProgram(GL_VERTEX_SHADER, "shield_vs.glsl")),
      shieldFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "shield_fs.glsl")),
      textures(LoadTextureArray(paths)) {
    vertexArray = CreateQuadVertexArray();
    VNVertexArray::Unbind();
}

void DYPlayerBatch::AddInstance(EntityID entity) {
    transform = EntityModelMatrix(entity);
    const DYHitPulseComponent* pulse = GetComponent<DYHitPulseComponent>(entity);
    hitPulse = pulse ? pulse->pulse : 0.0f;
    // An entity without this component leaves blend, layers and colours at their previous values,
    // whereas the hit pulse and the shield radius fall back to 0.
    if (const DYPolarityAnimationComponent* anim = GetComponent<DYPolarityAnimationComponent>(entity)) {
        blend = anim->blend;
        oldTexIndex = anim->oldTexIndex;
        currentTexIndex = anim->currentTexIndex;
        currentColor = anim->currentColor;
        oldColor = anim->oldColor;
    }
    const DYShieldComponent* shield = GetComponent<DYShieldComponent>(entity);
    // A shield with no capacity is drawn empty rather than divided by zero.
    shieldRadius = (shield && shield->maxEnergy > 0.0f) ? shield->energy / (2.0f * shield->maxEnergy) : 0.0f;
}

void DYPlayerBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    vertexArray->Bind();
    BindBatchTextures(textures.get());
    // Both fragment programs sample the same texture array through unit 0, so one bind serves both
    // draws.
    playerFragment->SetInt("uTextureArray", 0);
    shieldFragment->SetInt("uTextureArray", 0);

    playerVertex->Use(pipeline);
    playerFragment->Use(pipeline);
    playerVertex->SetMat3("playerTransform", transform);
    playerFragment->SetFloat("hitPulseAmount", hitPulse);
    playerFragment->SetVec4("playerCurrentColor", currentColor);
    playerFragment->SetVec4("playerOldColor", oldColor);
    playerFragment->SetFloat("playerCurrentTexIndex", currentTexIndex);
    playerFragment->SetFloat("playerOldTexIndex", oldTexIndex);
    playerFragment->SetFloat("uvAnimationCounter", blend);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    quad.elements->Bind();
    DrawQuad();

    // The ring after, and over, the ship.
    shieldVertex->Use(pipeline);
    shieldFragment->Use(pipeline);
    shieldVertex->SetMat3("shieldTransform", transform);
    shieldFragment->SetFloat("shieldRadius", shieldRadius);
    shieldFragment->SetVec4("shieldCurrentColor", currentColor);
    shieldFragment->SetVec4("shieldOldColor", oldColor);
    shieldFragment->SetFloat("uvAnimationCounter", blend);
    // The vertex array, quad buffers and camera bound for the ship still serve this draw, so they
    // may be unbound only after it.
    DrawQuad();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
