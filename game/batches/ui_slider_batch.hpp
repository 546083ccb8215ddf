// The batch that draws volume and on/off sliders: each one's body filled up
// to its eased value, then its frame as a line loop.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"
#include "game/batches/pictures_made.hpp"

namespace DY {

class DYUISliderBatch final : public VOREN::VNRenderingBatch {
public:
    // Holds sliderCount sliders. Made WhenShown, its programs wait for its
    // first draw.
    explicit DYUISliderBatch(std::uint8_t sliderCount, DYPicturesMade made = DYPicturesMade::AtOnce);

    // Slot instanceCount: one easing step of the slider's displayed value,
    // then its model matrix and (interactive state, fill fraction).
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> bodyVertex;    // slider_vs
    std::unique_ptr<VOREN::VNShaderProgram> bodyFragment;  // slider_fs
    std::unique_ptr<VOREN::VNShaderProgram> frameVertex;   // sliderframe_vs
    std::unique_ptr<VOREN::VNShaderProgram> frameFragment; // sliderframe_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNElementBuffer> outline;         // 0, 3, 2, 1
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models;     // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> stateFills; // binding 2, location 7
    std::uint8_t sliderCount = 0;

private:
    void MakePrograms();
};

} // namespace DY
