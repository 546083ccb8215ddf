// The batch that draws the animated title logo in two passes: the lit logo,
// then the light sweep over its outline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYMenuLogoBatch final : public VOREN::VNRenderingBatch {
public:
    // Layers: the outline picture swept by the light, the lit logo.
    explicit DYMenuLogoBatch(const std::vector<std::string>& paths);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram; // logo_vs
    std::unique_ptr<VOREN::VNShaderProgram> logoFragment;  // logo_fs
    std::unique_ptr<VOREN::VNShaderProgram> sweepFragment; // logo_transparent_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;

    VOREN::mat3 modelMat;
    float realLogoAlpha = 0.0f;
    float uvCounter = 0.0f;
    float transparentAlpha = 0.0f;
    float softUVCap = 0.0f;
};

} // namespace DY
