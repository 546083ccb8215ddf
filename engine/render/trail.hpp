// Trails: ribbons left behind moving entities. VNTrailBatch draws every
// trail of the frame as triangle strips in one call, separated by primitive
// restart; the trails themselves (VNTrailComponent and the VNTrailSystem
// that ages them) are in trail_component.hpp.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/trail_component.hpp"

namespace VOREN {

class VNTrailBatch final : public VNRenderingBatch {
public:
    static constexpr std::uint32_t kMaxVertices = 20000;
    static constexpr std::uint32_t kMaxIndices = 20000;
    static constexpr std::uint32_t kRestartIndex = 0xFFFFFFFFu;

    struct Vertex {
        vec2 position;
        vec4 color;
    };
    static_assert(sizeof(Vertex) == 24);

    std::unique_ptr<VNShaderProgram> vertexProgram;   // trail_vs
    std::unique_ptr<VNShaderProgram> fragmentProgram; // trail_fs
    VNMappedBuffer<VNVertexBuffer> vertices;          // 20 000 vertices at binding 0
    VNMappedBuffer<VNElementBuffer> indices;          // 20 000 indices
    std::uint32_t vertexCursor = 0;
    std::uint32_t indexCursor = 0;

    VNTrailBatch();

    // Appends the entity's points as one strip (newest first, edges A then B)
    // and a restart index. What would not fit in this frame's buffers is
    // dropped: the newest points are kept, and room for the restart index is
    // always left so strips never join.
    void AddInstance(EntityID entity) override;
    void Render(VNGLuint pipeline, const VNUniformBuffer& cameraBuffer) override;
};

} // namespace VOREN
