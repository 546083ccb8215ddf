// Which batch draws an entity: a slot is a batch's place in the current
// scene's registration order. It is a type of its own, not a number, so an
// entity can only be given a slot by name, and a count, a layer or a draw
// position passed where a slot belongs does not compile. The slots every
// play scene shares are named in play_batch_slots.hpp.
#pragma once

#include <cstdint>

#include "engine/render/render_components.hpp"

namespace DY {

struct DYBatchSlot {
    std::uint32_t index;

    constexpr explicit DYBatchSlot(std::uint32_t index_) : index(index_) {}
    friend constexpr bool operator==(DYBatchSlot, DYBatchSlot) = default;
};

// A batch a scene did not make (no renderer, or not part of its layout).
inline constexpr DYBatchSlot kNoBatchSlot{0xFFFFFFFFu};

// The renderable drawn by one batch, then by a second one (a bullet's
// sprite, then its trail).
inline VOREN::VNRenderableComponent RenderableIn(DYBatchSlot slot) { return VOREN::VNRenderableComponent(slot.index); }
inline VOREN::VNRenderableComponent RenderableIn(DYBatchSlot first, DYBatchSlot second) {
    VOREN::VNRenderableComponent renderable(first.index);
    renderable.batches.push_back(second.index);
    return renderable;
}

// Sets the one batch that draws the entity (the first, where it has more).
inline void DrawIn(VOREN::VNRenderableComponent& renderable, DYBatchSlot slot) {
    if (renderable.batches.empty()) renderable.batches.push_back(slot.index);
    else renderable.batches[0] = slot.index;
}

// Only that one batch draws the entity.
inline void DrawOnlyIn(VOREN::VNRenderableComponent& renderable, DYBatchSlot slot) {
    renderable.batches.assign(1, slot.index);
}

} // namespace DY
