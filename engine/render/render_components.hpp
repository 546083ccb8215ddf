// Components through which entities ask to be drawn: which batches draw them
// and which layer of the drawing batch's texture array shows them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ecs/component.hpp"

namespace VOREN {

// Every batch index listed here is handed the entity each frame the
// component is active, in list order. Indices are positions in the current
// scene's batch registration order.
class VNRenderableComponent : public VNComponent {
public:
    VNRenderableComponent() = default;
    explicit VNRenderableComponent(std::uint32_t batchIndex) : batches{batchIndex} {}
    std::vector<std::uint32_t> batches;
};

// Layer of the drawing batch's texture array that shows this entity.
class VNSpriteComponent : public VNComponent {
public:
    VNSpriteComponent() = default;
    explicit VNSpriteComponent(float textureIndex_) : textureIndex(textureIndex_) {}
    float textureIndex = 0.0f;
};

} // namespace VOREN
