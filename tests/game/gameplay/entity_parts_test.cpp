// Invariants guarded by VN_ASSERT: reaching for a component an entity was
// never built with stops the program with a message in checked builds,
// instead of reading through a null pointer.
#include "game/gameplay/entity_parts.hpp"

#include <gtest/gtest.h>

namespace DY {
namespace {

struct UnbuiltPart : VOREN::VNComponent {
    int value = 0;
};

TEST(EntityPartsDeathTest, APartTheEntityWasNotBuiltWithStopsTheProgram) {
#if VN_ASSERTS_ON
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VOREN::VNEntity entity;
    EXPECT_DEATH(Part<UnbuiltPart>(entity.id).value = 1, "invariant broken: Part<T> of an entity");
#else
    GTEST_SKIP() << "invariants are checked in Debug and sanitizer builds";
#endif
}

TEST(EntityPartsDeathTest, AComponentTheEntityHasIsReturned) {
    VOREN::VNEntity entity;
    ASSERT_NE(VOREN::AddComponent<UnbuiltPart>(entity.id, UnbuiltPart{}), nullptr);
    Part<UnbuiltPart>(entity.id).value = 7;
    EXPECT_EQ(VOREN::GetComponent<UnbuiltPart>(entity.id)->value, 7);
    VOREN::GetComponentPool<UnbuiltPart>().Remove(VOREN::EntityIndex(entity.id));
}

} // namespace
} // namespace DY
