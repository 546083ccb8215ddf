// Component pools: swap-remove positions, refused indices, registry.
#include <gtest/gtest.h>

#include <string>

#include "engine/ecs/ecs.hpp"

namespace VOREN {
namespace {

// Exercises the pool that stores components densely and finds them by entity index. Put fills a
// pool owned by the fixture, the test removes, swaps or overfills, and ExpectConsistent then
// checks that the two directions of lookup still agree. The registry tests go through the global
// pools instead, so they reset the entity store themselves.
struct NameComponent : VNComponent {
    NameComponent() = default;
    explicit NameComponent(std::string n) : name(std::move(n)) {}
    std::string name; // non-trivial, so copies and destruction are exercised
};

class SparseSetTest : public ::testing::Test {
protected:
    void SetUp() override { pool.Clear(); }
    VNSparseSet<NameComponent, 5000> pool;

    void Put(std::uint32_t idx, const char* n) {
        NameComponent c(n);
        // Set by hand because ExpectConsistent compares it with the index list.
        c.owner = idx;
        ASSERT_NE(pool.Add(idx, c), nullptr);
    }
    // The values and their entity indices are parallel arrays, and sparse turns an entity index
    // back into a position. An index without a value holds 0xFFFF.
    void ExpectConsistent() {
        ASSERT_EQ(pool.dense.size(), pool.denseEntities.size());
        for (std::size_t i = 0; i < pool.dense.size(); ++i) {
            EXPECT_EQ(pool.sparse[pool.denseEntities[i]], i);
            EXPECT_EQ(EntityIndex(pool.dense[i].owner), pool.denseEntities[i]);
        }
    }
};

TEST_F(SparseSetTest, RemoveMovesTheLastValueIntoTheHole) {
    struct Case {
        std::uint32_t removed;
        std::vector<std::uint16_t> order;
    };
    const Case cases[] = {
        {10, {30, 20}},     // position 0: the value at 2 moves to 0
        {20, {10, 30}},     // middle
        {30, {10, 20}},     // last: nothing moves
        {99, {10, 20, 30}}, // not present
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        pool.Clear();
        Put(10, "a");
        Put(20, "b");
        Put(30, "c");
        pool.Remove(c.removed);
        EXPECT_EQ(pool.denseEntities, c.order);
        EXPECT_EQ(pool.Get(c.removed), nullptr);
        EXPECT_EQ(pool.sparse[c.removed], 0xFFFF);
        ExpectConsistent();
    }
    // With a single value the hole and the last position are the same, so its lookup entry must
    // end up cleared and not rewritten.
    pool.Clear();
    Put(10, "a");
    pool.Remove(10);
    EXPECT_TRUE(pool.Empty());
    EXPECT_EQ(pool.sparse[10], 0xFFFF);
}

TEST_F(SparseSetTest, IndexAtOrAbove5000LeavesNoTrace) {
    const auto before = pool.sparse;
    // Valid indices run from 0 to 4999. Beyond that each call must do nothing, since the lookup
    // table has no entry to read or write.
    for (std::uint32_t idx : {5000u, 5001u, 65535u}) {
        EXPECT_EQ(pool.Add(idx, NameComponent("x")), nullptr);
        EXPECT_EQ(pool.Get(idx), nullptr);
        pool.Remove(idx);
        pool.SetActive(idx, false);
    }
    EXPECT_TRUE(pool.Empty());
    EXPECT_EQ(pool.sparse, before);

    // Through the registry too, with a generation in the upper bits.
    ResetEntityStore();
    EXPECT_EQ(AddComponent<NameComponent>(MakeEntityID(5000, 3), "x"), nullptr);
    EXPECT_TRUE(GetComponentPool<NameComponent>().Empty());
    // The limit applies to the index part only: this id as a whole is 3 * 65536 + 4999 = 201607
    // and is still accepted.
    EXPECT_NE(AddComponent<NameComponent>(MakeEntityID(4999, 3), "y"), nullptr);
    // Lookup ignores the generation, so the bare index finds the value, while owner keeps the full
    // id.
    EXPECT_EQ(GetComponent<NameComponent>(4999)->owner, MakeEntityID(4999, 3));
    ResetEntityStore();
}

TEST_F(SparseSetTest, AddKeepsAnExistingValue) {
    Put(5, "first");
    // A null result therefore means either an index out of range or one already in use.
    EXPECT_EQ(pool.Add(5, NameComponent("second")), nullptr);
    EXPECT_EQ(pool.Get(5)->name, "first");
    EXPECT_EQ(pool.Size(), 1u);
}

// Code that keeps component pointers while others are added relies on this: growth must not
// reallocate.
TEST_F(SparseSetTest, StorageNeverMovesUpToCapacity) {
    Put(0, "a");
    const NameComponent* first = pool.Get(0);
    for (std::uint32_t i = 1; i < 5000; ++i) ASSERT_NE(pool.Add(i, NameComponent()), nullptr);
    EXPECT_EQ(pool.Get(0), first);
    EXPECT_EQ(pool.Size(), 5000u);
    pool.Clear();
    EXPECT_GE(pool.dense.capacity(), 5000u);
    for (auto s : pool.sparse) ASSERT_EQ(s, 0xFFFF);
}

// Values trade places but lookups by entity do not change: entity 1 still finds "a", now at
// position 2.
TEST_F(SparseSetTest, SwapPositionsKeepsEveryEntityOnItsOwnValue) {
    Put(1, "a");
    Put(2, "b");
    Put(3, "c");
    pool.SwapPositions(0, 2);
    EXPECT_EQ(pool.Get(1)->name, "a");
    EXPECT_EQ(pool.Get(3)->name, "c");
    EXPECT_EQ(pool.dense[0].name, "c");
    ExpectConsistent();
}

TEST(ComponentRegistryTest, TypeIdsAreStableAndPoolsPersist) {
    struct A : VNComponent {};
    struct B : VNComponent {};
    const auto a = ComponentTypeID<A>();
    const auto b = ComponentTypeID<B>();
    EXPECT_NE(a, b);
    EXPECT_EQ(ComponentTypeID<A>(), a);
    auto* pool = &GetComponentPool<B>();
    // The type id is the index into this list, so its size is checked before the access.
    ASSERT_GT(componentPools.size(), b);
    EXPECT_EQ(componentPools[b], pool);
    ResetEntityStore();
    EXPECT_EQ(&GetComponentPool<B>(), pool); // emptied, never re-made
}

} // namespace
} // namespace VOREN
