// The batch that draws interface pictures that fade in and out: panels,
// labels, overlays and picture pages, with or without glow. It holds four.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYUIDialogBatch final : public VOREN::VNRenderingBatch {
public:
    // Enough for the options rows, the most one batch of dialogs shows.
    static constexpr std::uint32_t kSlots = 8;

    // Without glow the pictures add nothing to the bloom's glow image.
    DYUIDialogBatch(const std::vector<std::string>& paths, bool glow, DYPicturesMade made = DYPicturesMade::AtOnce);

    // Slot instanceCount (0-3): model matrix, sprite layer, dialog opacity.
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // dialogUI_vs
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // dialogUI_fs or dialogUINoBloom_fs
    DYQuadBuffers quad;
    VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer> indirect;
    DYBatchPictures pictures;
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models;    // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> layers;    // binding 2, location 7
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> opacities; // binding 3, location 8
    bool glow = true;
};

} // namespace DY
