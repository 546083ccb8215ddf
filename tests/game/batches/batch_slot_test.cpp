// A batch slot is named, never counted: a bare number, a layer or a draw
// position given where a slot belongs must not compile. These checks fail
// the build, not a run, if DYBatchSlot ever turns back into an integer.
#include <cstdint>
#include <type_traits>

#include <gtest/gtest.h>

#include "game/batches/play_batch_slots.hpp"
#include "game/ui/widgets.hpp"

namespace DY {
namespace {

template <class Widget, class Arg>
concept TakesBatch = requires(const Widget& w, Arg a) {
    w.SetBatch(a);
};

static_assert(!std::is_convertible_v<std::uint32_t, DYBatchSlot>);
static_assert(!std::is_convertible_v<int, DYBatchSlot>);
static_assert(!std::is_convertible_v<DYBatchSlot, std::uint32_t>);
static_assert(!TakesBatch<DYUIDialog, std::uint32_t> && !TakesBatch<DYMenuWidget, int> &&
              !TakesBatch<DYMenuWidget, float>);
static_assert(TakesBatch<DYUIDialog, DYBatchSlot> && TakesBatch<DYMenuWidget, DYBatchSlot>);

TEST(BatchSlot, ABulletIsDrawnByTheCharacterBatchThenItsTrail) {
    const VOREN::VNRenderableComponent bullet = RenderableIn(kCharacterBatch, kTrailBatch);
    EXPECT_EQ(bullet.batches, (std::vector<std::uint32_t>{kCharacterBatch.index, kTrailBatch.index}));

    // Changing the first batch keeps the trail (the player's polarity swap,
    // the boss taking its own batch).
    VOREN::VNRenderableComponent renderable = bullet;
    DrawIn(renderable, kBossBatch);
    EXPECT_EQ(renderable.batches, (std::vector<std::uint32_t>{kBossBatch.index, kTrailBatch.index}));
    DrawOnlyIn(renderable, kPlayerBatch);
    EXPECT_EQ(renderable.batches, std::vector<std::uint32_t>{kPlayerBatch.index});
}

} // namespace
} // namespace DY
