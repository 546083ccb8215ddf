// The batch that draws the boss, in the frames in which its entity was added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYBossBatch final : public VOREN::VNRenderingBatch {
public:
    explicit DYBossBatch(const std::vector<std::string>& paths);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // boss_vs
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // boss_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    VOREN::mat3 transform;
    float hitPulse = 0.0f;
    std::int32_t hasBoss = 0;
};

} // namespace DY
