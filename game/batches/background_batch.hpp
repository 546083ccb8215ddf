// The batch that draws the layered backdrop (one entity per layer, scrolling
// with parallax) and full-screen pictures that stand still.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYBackgroundBatch final : public VOREN::VNRenderingBatch {
public:
    static constexpr std::uint32_t kSlots = kManyInstanceSlots;

    // Layer 0 is the farthest picture. With scroll false nothing ever moves.
    DYBackgroundBatch(const std::vector<std::string>& paths, bool scroll);

    void AddInstance(VOREN::EntityID entity) override;
    void Render(GLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> vertexProgram;   // bgscroll_vs
    std::unique_ptr<VOREN::VNShaderProgram> fragmentProgram; // bgscroll_fs
    DYQuadBuffers quad;
    VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer> indirect;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> models; // binding 1, locations 4-6
    VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> layers; // binding 2, location 7
    bool scroll = false;
    float layerCount = 0.0f;
};

} // namespace DY
