// The batch that dims everything drawn before it: a dark picture over the
// whole screen, drawn without the depth test, after which the depth buffer
// is cleared, so whatever is drawn after it (the pause menu and its panels)
// stands in front of the dimmed picture at any depth. With nothing to draw
// it leaves the frame as it is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/rendering_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"

namespace DY {

class DYScreenDimBatch final : public VOREN::VNRenderingBatch {
public:
    explicit DYScreenDimBatch(const std::vector<std::string>& paths);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(GLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::shared_ptr<DYUIDialogBatch> pictures; // draws the dim quads; they dim the glow image as well
};

} // namespace DY
