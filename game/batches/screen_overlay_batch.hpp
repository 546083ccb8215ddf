// The batch of screen-wide layers over the play field (the pause dim, the
// red flash at the edges when the ship is hit): drawn without the depth test
// over everything drawn before, after which the depth buffer is cleared, so
// whatever is drawn after it (the pause menu and its panels) stands in front
// at any depth. With nothing to draw it leaves the frame as it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/rendering_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"

namespace DY {

class DYScreenOverlayBatch final : public VOREN::VNRenderingBatch {
public:
    explicit DYScreenOverlayBatch(const std::vector<std::string>& paths);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::shared_ptr<DYUIDialogBatch> pictures; // draws the layers; they reach the glow image as well
};

} // namespace DY
