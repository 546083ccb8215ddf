// The batch slots every play scene shares, named once, below gameplay, so
// the player, the enemies, their bullets and the power-ups name the batch
// that draws them and the stages register their batches in the same order.
#pragma once

#include "game/batches/batch_slot.hpp"

namespace DY {

// The slots every play scene registers in this order (the boss batch, the
// menu buttons and the panels follow in one of two layouts, see
// DYPlayBatchLayout).
inline constexpr DYBatchSlot kBackgroundBatch{0};
inline constexpr DYBatchSlot kCharacterBatch{1}; // enemies, bullets, missiles
inline constexpr DYBatchSlot kPowerupObjectBatch{2};
inline constexpr DYBatchSlot kPlayerBatch{3};
inline constexpr DYBatchSlot kHealthBarBatch{4};
inline constexpr DYBatchSlot kPowerupUIBatch{5};
inline constexpr DYBatchSlot kBossBatch{6}; // the boss layout only
inline constexpr DYBatchSlot kDarkOverlayBatch{7};
inline constexpr DYBatchSlot kBannerBatch{8};
inline constexpr DYBatchSlot kTrailBatch{9}; // bullet and missile ribbons

} // namespace DY
