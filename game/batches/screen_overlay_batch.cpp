// Screen-wide layers over the play field.
#include "game/batches/screen_overlay_batch.hpp"

#include "engine/render/draw_state.hpp"

namespace DY {

using VOREN::ClearDepth;
using VOREN::SetDepthTest;

// Wraps a dialog batch that owns the instance buffers and does the drawing, and adds the
// depth-state changes around it.
DYScreenOverlayBatch::DYScreenOverlayBatch(const std::vector<std::string>& paths)
    : pictures(std::make_shared<DYUIDialogBatch>(paths, true)) {
    instanceCapacity = DYUIDialogBatch::kSlots;
}

void DYScreenOverlayBatch::AddInstance(VOREN::EntityID entity) {
    pictures->instanceCount = instanceCount;
    pictures->AddInstance(entity);
}

void DYScreenOverlayBatch::Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) {
    // Returning here also skips ClearDepth, so without a layer the depth of earlier batches still
    // applies to later ones.
    if (instanceCount == 0) return;
    pictures->instanceCount = instanceCount;
    SetDepthTest(false);
    pictures->Render(pipeline, cameraBuffer);
    SetDepthTest(true);
    ClearDepth();
    pictures->instanceCount = 0;
}

} // namespace DY
