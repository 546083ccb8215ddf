// The screen dim behind the pause menu.
#include "game/batches/screen_dim_batch.hpp"

namespace DY {

// Forwards its entities and its drawing to an inner dialog batch, keeping that batch's instance
// count in step with its own.
DYScreenDimBatch::DYScreenDimBatch(const std::vector<std::string>& paths)
    : pictures(std::make_shared<DYUIDialogBatch>(paths, true)) {
    instanceCapacity = DYUIDialogBatch::kSlots;
}

void DYScreenDimBatch::AddInstance(VOREN::EntityID entity) {
    // The inner batch picks its slot from its own count: the third entity must find 2 there.
    pictures->instanceCount = instanceCount;
    pictures->AddInstance(entity);
}

void DYScreenDimBatch::Render(GLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0) return;
    pictures->instanceCount = instanceCount;
    glDisable(GL_DEPTH_TEST);
    pictures->Render(pipeline, cameraBuffer);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    pictures->instanceCount = 0;
}

} // namespace DY
