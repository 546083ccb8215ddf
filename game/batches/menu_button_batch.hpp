// The batch that draws menu buttons and the menu cursor, each showing its
// interactive state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYMenuButtonBatch final : public VOREN::VNRenderingBatch {
public:
    static constexpr std::uint32_t kSlots = kManyInstanceSlots;

    // Made WhenShown, its programs too wait for its first draw.
    explicit DYMenuButtonBatch(const std::vector<std::string>& paths, DYPicturesMade made = DYPicturesMade::AtOnce);

    // Slot instanceCount: model matrix, then (sprite layer, interactive state).
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // menuVS
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // menuFS
    DYQuadBuffers quad;
    VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer> indirect;
    DYBatchPictures pictures;
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models;      // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> layerStates; // binding 2, location 7

private:
    void MakePrograms();
};

} // namespace DY
