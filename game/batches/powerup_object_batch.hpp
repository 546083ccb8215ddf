// The batch that draws power-up pick-ups and black holes: one instanced quad
// per entity with its model matrix and texture layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYPowerupObjectBatch final : public VOREN::VNRenderingBatch {
public:
    static constexpr std::uint32_t kSlots = kManyInstanceSlots;

    explicit DYPowerupObjectBatch(const std::vector<std::string>& paths);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // powerup_shader_vs
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // powerup_shader_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models; // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> layers; // binding 2, location 7
    std::int32_t drawCount = 0;
};

} // namespace DY
