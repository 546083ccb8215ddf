// The batch that draws the player's ship, cross-fading between the old and
// new polarity while it changes, and then the shield ring over it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYPlayerBatch final : public VOREN::VNRenderingBatch {
public:
    // Layers: the ship in Circle polarity, in Square polarity, the shield.
    explicit DYPlayerBatch(const std::vector<std::string>& paths);

    // Takes the values of the next draw from the entity (the last one added
    // in a frame wins).
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> playerVertex;   // player_vs
    std::unique_ptr<VOREN::VNShaderProgram> playerFragment; // player_fs
    std::unique_ptr<VOREN::VNShaderProgram> shieldVertex;   // shield_vs
    std::unique_ptr<VOREN::VNShaderProgram> shieldFragment; // shield_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;

    VOREN::mat3 transform;
    float blend = 0.0f;
    float oldTexIndex = 0.0f;
    float currentTexIndex = 0.0f;
    VOREN::vec4 oldColor{1.0f, 1.0f, 1.0f, 1.0f};
    VOREN::vec4 currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    float hitPulse = 0.0f;
    float shieldRadius = 0.0f;
};

} // namespace DY
