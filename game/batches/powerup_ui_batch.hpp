// The batch that draws the power-up slot displays: for each slot its key
// prompt, the icon, a stencilled outline ring around the icon and the pulse
// shown when the slot's weapon is used.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/entity.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/rendering_batch.hpp"
#include "game/batches/batch_support.hpp"

namespace DY {

class DYPowerupUIBatch final : public VOREN::VNRenderingBatch {
public:
    // Icons are layers 0.. of paths; each icon's key prompt is two layers on.
    DYPowerupUIBatch(const std::vector<std::string>& paths, std::uint8_t slotCount);

    // The entity becomes slot instanceCount (only slotCount fit).
    void AddInstance(VOREN::EntityID entity) override;
    void Render(VOREN::VNGLuint pipeline, const VOREN::VNUniformBuffer& cameraBuffer) override;

    std::unique_ptr<VOREN::VNShaderProgram> iconVertex;      // powerupUI_vs
    std::unique_ptr<VOREN::VNShaderProgram> iconFragment;    // powerupUI_fs
    std::unique_ptr<VOREN::VNShaderProgram> outlineFragment; // powerupUIoutline_fs
    std::unique_ptr<VOREN::VNShaderProgram> pulseFragment;   // powerupUIpulse_fs
    std::unique_ptr<VOREN::VNShaderProgram> keyVertex;       // powerup_key_vs
    std::unique_ptr<VOREN::VNShaderProgram> keyFragment;     // powerup_key_fs
    DYQuadBuffers quad;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    std::uint8_t slotCount = 0;
    std::vector<VOREN::EntityID> slots;
    // The pictures' key prompts (Q, W); off while other keys are in force,
    // which the stage then writes in their place.
    bool keyPrompts = true;

private:
    void DrawSlot(VOREN::VNGLuint pipeline, VOREN::EntityID entity);
};

} // namespace DY
