// Menu buttons and cursors.
#include "game/batches/menu_button_batch.hpp"

#include <epoxy/gl.h>

#include "engine/ecs/registry.hpp"
#include "game/batches/ui_components.hpp"

using namespace VOREN;

namespace DY {

DYMenuButtonBatch::DYMenuButtonBatch(const std::vector<std::string>& paths, DYPicturesMade made)
    : indirect(CreateQuadIndirectBuffer()), pictures(paths, made) {
    // Otherwise both programs stay null until Render first gets past its checks.
    if (made == DYPicturesMade::AtOnce) MakePrograms();
    instanceCapacity = kSlots;
    vertexArray = CreateInstancedQuadVertexArray({2});
    models = CreateModelMatrixBuffer(kSlots);
    layerStates = CreateInstanceBuffer(2, kSlots, 2);
}

// Fills the slot numbered by the current instanceCount without advancing that count. Entities
// beyond the last slot, 4999, are dropped.
void DYMenuButtonBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    if (slot >= kSlots || !models || !layerStates || !indirect) return;
    WriteModelMatrix(models, slot, entity);
    const DYInteractiveUIComponent* interactive = GetComponent<DYInteractiveUIComponent>(entity);
    float* pair = layerStates.As<float>() + slot * 2;
    pair[0] = EntitySpriteLayer(entity);
    pair[1] = interactive ? static_cast<float>(interactive->state) : 0.0f;
    // Written as a total, not incremented: the entity in slot 0 sets it to 1, replacing whatever
    // an earlier round left. A round without entities leaves the old total, which Render skips by
    // testing instanceCount first.
    QuadCommand(indirect).instanceCount = static_cast<std::uint32_t>(slot + 1);
}

void DYMenuButtonBatch::MakePrograms() {
    vertexProgram = LoadBatchProgram(GL_VERTEX_SHADER, "menuVS.glsl");
    fragmentProgram = LoadBatchProgram(GL_FRAGMENT_SHADER, "menuFS.glsl");
}

void DYMenuButtonBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0 || !indirect || !pictures.Shown()) return;
    // Built once and then kept, since hiding the pictures releases only the textures. This has to
    // precede the dereferences below.
    if (!vertexProgram || !fragmentProgram) MakePrograms();
    UseBatchPrograms(pipeline, *vertexProgram, *fragmentProgram, pictures.Textures());
    BindCamera(cameraBuffer);
    DrawQuadInstancesIndirect(*vertexArray, quad, {models.buffer.get(), layerStates.buffer.get()}, indirect);
}

} // namespace DY
