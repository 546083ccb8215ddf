// How the interface scenes make and register their batches. Without a
// renderer (no GL context: the unit tests and the headless harness) no
// batch is made and nothing is registered, and the scene builds its
// widgets, handlers and sounds all the same, so its logic runs and can be
// tested frame by frame. With a renderer this is exactly make_shared plus
// AddRenderBatch / AddComputeBatch; indices follow registration order.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/render/renderer.hpp"
#include "game/batches/batch_slot.hpp"

namespace DY {

inline bool SceneBatchesEnabled() { return VOREN::rendererSystem.Initialised(); }

template <class Batch, class... Args>
std::shared_ptr<Batch> AddSceneRenderBatch(Args&&... args) {
    if (!SceneBatchesEnabled()) return nullptr;
    auto batch = std::make_shared<Batch>(std::forward<Args>(args)...);
    VOREN::rendererSystem.AddRenderBatch(batch);
    return batch;
}

template <class Batch, class... Args>
std::shared_ptr<Batch> AddSceneComputeBatch(Args&&... args) {
    if (!SceneBatchesEnabled()) return nullptr;
    auto batch = std::make_shared<Batch>(std::forward<Args>(args)...);
    VOREN::rendererSystem.AddComputeBatch(batch);
    return batch;
}

inline void SetSceneDrawOrder(DYBatchSlot batch, std::uint32_t position) {
    if (!SceneBatchesEnabled()) return;
    VOREN::rendererSystem.SetDrawOrder(static_cast<std::uint8_t>(batch.index), static_cast<std::uint8_t>(position));
}

} // namespace DY
