// The batch that draws the player's health bar: a slanted frame marked in the
// stencil, its outline, and the fill clipped to the frame, showing the
// displayed health as it eases toward the real value, red when low and
// yellow when full.
#pragma once

#include <memory>

#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYHealthBarBatch final : public VOREN::VNRenderingBatch {
public:
    DYHealthBarBatch();

    // Reads the health bar entity: position, scale, and one easing step of
    // its displayed health.
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    // The bar's colour for a fill fraction: (0.97, fraction^0.25 - 0.12, 0.1, 1).
    static VOREN::vec4 BarColor(float fraction);

    std::unique_ptr<VOREN::VNShaderProgram> frameVertex;   // healthbarframe_vs
    std::unique_ptr<VOREN::VNShaderProgram> frameFragment; // healthbarframe_fs
    std::unique_ptr<VOREN::VNShaderProgram> fillFragment;  // healthbar_fs
    std::unique_ptr<VOREN::VNVertexBuffer> frameShape;     // the parallelogram
    std::unique_ptr<VOREN::VNVertexBuffer> fillShape;      // the 2.6 x 0.6 rectangle
    std::unique_ptr<VOREN::VNElementBuffer> triangles;     // 0, 1, 3, 1, 2, 3
    std::unique_ptr<VOREN::VNElementBuffer> outline;       // 0, 3, 2, 1

    VOREN::vec3 barPosition{0.0f, 0.0f, 1.0f};
    VOREN::vec2 barScale{1.0f, 1.0f};
    float fraction = 1.0f;
};

} // namespace DY
