// The batch that draws every ship and bullet of a stage: one instanced quad
// per entity, tinted by its polarity and flashed by its hit pulse, all in a
// single indirect multi-draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYCharacterBatch final : public VOREN::VNRenderingBatch {
public:
    static constexpr std::uint32_t kSlots = kManyInstanceSlots;

    // Layer i of the texture array holds paths[i]; sprites name layers.
    explicit DYCharacterBatch(const std::vector<std::string>& paths);

    // Slot instanceCount: model matrix, sprite layer, polarity tint, hit pulse.
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // testVS
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // testFS
    DYQuadBuffers quad;
    VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer> indirect;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models;    // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> layers;    // binding 2, location 7
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> tints;     // binding 3, location 8
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> hitPulses; // binding 4, location 9
};

} // namespace DY
