// Screen-wide layers over the play field.
#include "game/batches/screen_overlay_batch.hpp"

namespace DY {

DYScreenOverlayBatch::DYScreenOverlayBatch(const std::vector<std::string>& paths)
    : pictures(std::make_shared<DYUIDialogBatch>(paths, true)) {
    instanceCapacity = DYUIDialogBatch::kSlots;
}

void DYScreenOverlayBatch::AddInstance(VOREN::EntityID entity) {
    pictures->instanceCount = instanceCount;
    pictures->AddInstance(entity);
}

void DYScreenOverlayBatch::Render(GLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) {
    if (instanceCount == 0) return;
    pictures->instanceCount = instanceCount;
    glDisable(GL_DEPTH_TEST);
    pictures->Render(pipeline, cameraBuffer);
    glEnable(GL_DEPTH_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    pictures->instanceCount = 0;
}

} // namespace DY
