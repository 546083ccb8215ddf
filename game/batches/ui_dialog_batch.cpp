// Fading interface pictures.
#include "game/batches/ui_dialog_batch.hpp"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/ecs/registry.hpp"
#include "game/batches/ui_components.hpp"

using namespace VOREN;

namespace DY {

DYUIDialogBatch::DYUIDialogBatch(const std::vector<std::string>& paths, bool glow_, DYPicturesMade made)
    : vertexProgram(LoadBatchProgram(GL_VERTEX_SHADER, "dialogUI_vs.glsl")),
      fragmentProgram(LoadBatchProgram(GL_FRAGMENT_SHADER, glow_ ? "dialogUI_fs.glsl" : "dialogUINoBloom_fs.glsl")),
      indirect(CreateQuadIndirectBuffer()),
      pictures(paths, made),
      glow(glow_) {
    instanceCapacity = kSlots;
    vertexArray = CreateInstancedQuadVertexArray({1, 1});
    models = CreateModelMatrixBuffer(kSlots);
    layers = CreateInstanceBuffer(2, kSlots, 1);
    opacities = CreateInstanceBuffer(3, kSlots, 1);
}

void DYUIDialogBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    if (slot >= kSlots || !models || !layers || !opacities || !indirect) return;
    const DYUIDialogComponent* dialog = GetComponent<DYUIDialogComponent>(entity);
    const float opacity = dialog ? dialog->alpha : 1.0f;
    WriteModelMatrix(models, slot, entity);
    // A picture faded out to nothing has every fragment discarded by the
    // shader (alpha below 0.004), yet a full-screen one still costs a software
    // renderer a shaded screen: a collapsed quad draws no fragment at all.
    if (opacity < 0.004f) std::memset(models.As<float>() + slot * 9, 0, 9 * sizeof(float));
    layers.As<float>()[slot] = EntitySpriteLayer(entity);
    opacities.As<float>()[slot] = opacity;
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYUIDialogBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0 || !indirect || !pictures.Shown()) return;
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, pictures.Textures());
    BindCamera(cameraBuffer);
    DrawQuadInstancesIndirect(*vertexArray, quad, {models.buffer.get(), layers.buffer.get(), opacities.buffer.get()},
                              indirect);
}

} // namespace DY
