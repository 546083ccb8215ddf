// Entity ids: generations, the LIFO free chain, resets, and what destroying
// an entity does to the pools.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ecs/ecs.hpp"

namespace VOREN {
namespace {

struct TagComponent : VNComponent {
    TagComponent() = default;
    explicit TagComponent(int v) : value(v) {}
    int value = 0;
};

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEntityStore(); }
    void TearDown() override { ResetEntityStore(); }
};

TEST_F(EntityTest, RecycledSlotGetsNextGenerationLastFreedFirst) {
    std::vector<std::unique_ptr<VNEntity>> e;
    for (int i = 0; i < 6; ++i) e.push_back(std::make_unique<VNEntity>());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i]->id, EntityID(i));

    e[3].reset();
    auto b = std::make_unique<VNEntity>();
    EXPECT_EQ(b->id, 0x00010003u);

    // X (index 1) then Y (index 4) destroyed: Y's slot comes back first.
    e[1].reset();
    e[4].reset();
    auto first = std::make_unique<VNEntity>();
    auto second = std::make_unique<VNEntity>();
    auto fresh = std::make_unique<VNEntity>();
    EXPECT_EQ(first->id, MakeEntityID(4, 1));
    EXPECT_EQ(second->id, MakeEntityID(1, 1));
    EXPECT_EQ(fresh->id, 6u);
}

TEST_F(EntityTest, GenerationWrapsAfter65535) {
    auto keep = std::make_unique<VNEntity>(); // index 0 stays live
    auto e = std::make_unique<VNEntity>();
    for (int i = 0; i < 65535; ++i) e = (e.reset(), std::make_unique<VNEntity>());
    EXPECT_EQ(e->id, MakeEntityID(1, 65535));
    e.reset();
    e = std::make_unique<VNEntity>();
    EXPECT_EQ(e->id, 1u);
    EXPECT_EQ(VNEntity::idSlots.size(), 2u);
}

TEST_F(EntityTest, DestroyingRemovesComponentsFromEveryPool) {
    auto a = std::make_unique<VNEntity>();
    auto b = std::make_unique<VNEntity>();
    AddComponent<TagComponent>(a->id, 1);
    AddComponent<TagComponent>(b->id, 2);
    AddComponent<VNTransformComponent>(a->id);
    const EntityID aid = a->id;
    a.reset();
    EXPECT_EQ(GetComponent<TagComponent>(aid), nullptr);
    EXPECT_EQ(GetComponent<VNTransformComponent>(aid), nullptr);
    ASSERT_NE(GetComponent<TagComponent>(b->id), nullptr);
    EXPECT_EQ(GetComponent<TagComponent>(b->id)->value, 2);
}

TEST_F(EntityTest, OutdatedIdFindsTheComponentOfTheCurrentHolder) {
    auto old = std::make_unique<VNEntity>();
    const EntityID oldId = old->id;
    old.reset();
    auto now = std::make_unique<VNEntity>();
    ASSERT_NE(now->id, oldId);
    AddComponent<TagComponent>(now->id, 7);
    ASSERT_NE(GetComponent<TagComponent>(oldId), nullptr);
    EXPECT_EQ(GetComponent<TagComponent>(oldId)->owner, now->id);
}

TEST_F(EntityTest, SetActiveReachesEveryPoolOfTheEntityOnly) {
    VNEntity a, b;
    AddComponent<TagComponent>(a.id);
    AddComponent<VNTransformComponent>(a.id);
    AddComponent<TagComponent>(b.id);
    a.SetActive(false);
    EXPECT_FALSE(GetComponent<TagComponent>(a.id)->active);
    EXPECT_FALSE(GetComponent<VNTransformComponent>(a.id)->active);
    EXPECT_TRUE(GetComponent<TagComponent>(b.id)->active);
    a.SetActive(true);
    EXPECT_TRUE(GetComponent<TagComponent>(a.id)->active);
}

TEST_F(EntityTest, ResetEmptiesPoolsAndRestartsIdsWithoutCorruptingTheChain) {
    // The survivor holds a recycled slot (index 0, generation 1) and outlives
    // the reset, as an entity kept by mistake past a scene switch would.
    std::make_unique<VNEntity>().reset();
    auto survivor = std::make_unique<VNEntity>();
    ASSERT_EQ(survivor->id, MakeEntityID(0, 1));
    auto other = std::make_unique<VNEntity>();
    AddComponent<TagComponent>(survivor->id, 1);
    AddComponent<TagComponent>(other->id, 2);
    other.reset();

    ResetEntityStore();
    EXPECT_TRUE(GetComponentPool<TagComponent>().Empty());
    auto first = std::make_unique<VNEntity>();
    EXPECT_EQ(first->id, 0u);
    AddComponent<TagComponent>(first->id, 3);

    // The survivor's slot now belongs to `first`: destroying it removes by
    // index (taking first's component with it) but must leave ids alone.
    survivor.reset();
    EXPECT_EQ(GetComponent<TagComponent>(first->id), nullptr);
    EXPECT_EQ(VNEntity::freeCount, 0u);
    auto next = std::make_unique<VNEntity>();
    EXPECT_EQ(next->id, 1u);
}

} // namespace
} // namespace VOREN
