// The power-up slot displays.
#include "game/batches/powerup_ui_batch.hpp"

#include <epoxy/gl.h>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/quad_draw.hpp"
#include "game/gameplay/power_up_ui.hpp"

using namespace VOREN;

namespace DY {

// Keeps a list of slot entities and reads their components only at draw time, so changes made
// after AddInstance still show. Render binds what the slots share, then DrawSlot issues up to four
// draws per entity: key prompt, icon, outline and pulse. The last three share the icon's vertex
// program and swap only the fragment program. The icon must come before the outline, because its
// stencil mark shapes the ring.
DYPowerupUIBatch::DYPowerupUIBatch(const std::vector<std::string>& paths, std::uint8_t slotCount_)
    : iconVertex(LoadBatchProgram(GL_VERTEX_SHADER, "powerupUI_vs.glsl")),
      iconFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "powerupUI_fs.glsl")),
      outlineFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "powerupUIoutline_fs.glsl")),
      pulseFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "powerupUIpulse_fs.glsl")),
      keyVertex(LoadBatchProgram(GL_VERTEX_SHADER, "powerup_key_vs.glsl")),
      keyFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "powerup_key_fs.glsl")),
      textures(LoadTextureArray(paths)),
      slotCount(slotCount_),
      slots(slotCount_, 0) {
    instanceCapacity = slotCount;
    vertexArray = CreateQuadVertexArray();
    VNVertexArray::Unbind();
}

void DYPowerupUIBatch::AddInstance(EntityID entity) {
    // Entities beyond the slots built in the constructor are ignored.
    if (instanceCount < slots.size()) slots[instanceCount] = entity;
}

// Only the slots filled this frame are drawn: a slot display that was not
// added (hidden, or never built) keeps no stale entity on screen.
void DYPowerupUIBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    // instanceCount may exceed the vector's size, since AddInstance ignores the surplus, so the
    // loop is capped here.
    const std::size_t filled = instanceCount < slots.size() ? static_cast<std::size_t>(instanceCount) : slots.size();
    if (filled == 0) return;
    vertexArray->Bind();
    BindBatchTextures(textures.get());
    for (VNShaderProgram* fragment :
         {iconFragment.get(), outlineFragment.get(), pulseFragment.get(), keyFragment.get()})
        fragment->SetInt("uTextureArray", 0);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    quad.elements->Bind();
    for (std::size_t s = 0; s < filled; ++s) DrawSlot(pipeline, slots[s]);
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

void DYPowerupUIBatch::DrawSlot(GLuint pipeline, EntityID entity) {
    const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity);
    const DYPowerupUIComponent* slot = GetComponent<DYPowerupUIComponent>(entity);
    // An entity lacking either component is skipped, and the other slots are still drawn.
    if (!transform || !slot) return;
    const float layer = EntitySpriteLayer(entity);
    mat3 model = transform->modelMatrix;

    // Key prompt.
    if (keyPrompts) {
        keyVertex->Use(pipeline);
        keyFragment->Use(pipeline);
        keyVertex->SetMat3("uModelMat", model);
        // With two icons on layers 0 and 1, their prompts are on layers 2 and 3.
        keyVertex->SetFloat("uTexIndex", layer + 2.0f);
        keyFragment->SetFloat("powerupAlpha", slot->powerupAlpha);
        DrawQuad();
    }

    // Icon, marking its quad in the stencil.
    iconVertex->Use(pipeline);
    iconFragment->Use(pipeline);
    iconVertex->SetMat3("uModelMat", model);
    iconVertex->SetFloat("uTexIndex", layer);
    iconFragment->SetFloat("overlayAlpha", slot->overlayAlpha);
    iconFragment->SetFloat("powerupAlpha", slot->powerupAlpha);
    // Starts before the icon's draw so that this quad is the one recorded in the mask.
    StartStencilMask(true);
    DrawQuad();

    // Outline: a larger quad, kept off the icon by the stencil.
    mat3 ring = model;
    // Only the two diagonal scale terms grow, so the centre stays put: a scale of 0.2 becomes
    // 0.25, leaving a rim of the quad outside the icon.
    ring[0][0] *= 1.25f;
    ring[1][1] *= 1.25f;
    iconVertex->SetMat3("uModelMat", ring);
    outlineFragment->Use(pipeline);
    outlineFragment->SetFloat("powerupAlpha", slot->powerupAlpha);
    DrawOutsideStencilMask();
    DrawQuad();
    // Ended before the pulse, which has to cover the icon as well.
    EndStencilMask();

    // Pulse, at the slot's own animated size, a step in front.
    mat3 pulse = model;
    // Replaces the model's scale instead of multiplying it, so iconScale is an absolute size.
    pulse[0][0] = slot->iconScale;
    pulse[1][1] = slot->iconScale;
    pulse[2][2] += 0.01f;
    iconVertex->SetMat3("uModelMat", pulse);
    pulseFragment->Use(pipeline);
    pulseFragment->SetFloat("pulseAlpha", slot->flash);
    DrawQuad();
}

} // namespace DY
