// Collision: the pair tests, which handler cell is called with which
// arguments, and the layer ordering of the collider pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/ecs.hpp"

namespace VOREN {
namespace {

// Runs the collision system on small scenes of overlapping bodies and checks what it calls and how
// it orders the collider pool. A typical test fills a handler cell with Handle, places bodies with
// Add, runs one Update and reads the pairs that Record left in this vector; others look straight
// at pool positions and layer ranges. This vector, the entity store and the collision system all
// outlive a test, so SetUp has to empty all three first.
std::vector<std::pair<EntityID, EntityID>> calls;
void Record(EntityID a, EntityID b) { calls.emplace_back(a, b); }

// Looks the collider up on each call instead of keeping a pointer, because ordering by layer and
// removal both move values inside the pool.
struct Body {
    VNEntity entity;
    VNColliderComponent* Collider() { return GetComponent<VNColliderComponent>(entity.id); }
};

class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEntityStore();
        collisionSystem.Init();
        calls.clear();
    }
    void TearDown() override {
        // Bodies go first, while their ids are still current. An entity destroyed after the reset
        // removes by index, and could take the component of whoever holds that slot next.
        bodies.clear();
        ResetEntityStore();
        collisionSystem.Init();
    }

    // A collider at (x, y); radius 0 makes a box of width x height.
    Body& Add(const std::string& layer, vec2 pos, float radius, float w = 0, float h = 0) {
        // Held by pointer so that the references handed out by earlier calls stay valid when the
        // vector grows.
        bodies.push_back(std::make_unique<Body>());
        Body& b = *bodies.back();
        AddComponent<VNTransformComponent>(b.entity.id)->SetPosition(pos.x, pos.y);
        auto* c = AddComponent<VNColliderComponent>(b.entity.id);
        c->radius = radius;
        c->width = w;
        c->height = h;
        // Comes last because joining a layer may move the collider to another pool position, after
        // which c can point at some other entity's value.
        c->SetLayer(layer);
        return b;
    }
    // The first layer is passed through the selection, not as an argument. New names take the next
    // free index, so Handle("A", "B") on an empty system makes A layer 0 and B layer 1. The
    // selection is put back to -1 so that it does not carry over.
    void Handle(const std::string& first, const std::string& second) {
        SelectCollisionLayer(first);
        AddCollisionHandler(second, Record);
        collisionSystem.selectedLayer = -1;
    }
    // Every layer occupies its own range, in layer order, unlayered last,
    // and every entity still finds its own collider.
    void ExpectOrdered() {
        // Layer k fills the positions from layerStart[k] up to, but not including, layerStart[k +
        // 1], and layerStart[count] is where the layered colliders end.
        auto& pool = GetComponentPool<VNColliderComponent>();
        const int count = collisionSystem.layerCount;
        for (std::size_t p = 0; p < pool.Size(); ++p) {
            const auto& c = pool.dense[p];
            // The owner's index must lead back to this very address; a swap that moved the value
            // without its lookup entry would fail here.
            EXPECT_EQ(pool.Get(EntityIndex(c.owner)), &c);
            if (c.layer == kNoCollisionLayer) {
                EXPECT_GE(p, collisionSystem.layerStart[count]) << "unlayered collider inside the ranges";
                continue;
            }
            EXPECT_GE(p, collisionSystem.layerStart[c.layer]) << "position " << p;
            EXPECT_LT(p, collisionSystem.layerStart[c.layer + 1]) << "position " << p;
        }
    }
    std::vector<std::unique_ptr<Body>> bodies;
};

TEST_F(CollisionTest, PairTestsOnTheirBounds) {
    struct Case {
        const char* what;
        float ra;
        float wa;
        vec2 b;
        float rb;
        float wb;
        bool meets;
    };
    // Between two boxes the full widths add up: 0.05 + 0.05 gives a limit of 0.1 that must not be
    // reached. Against a circle half the width counts: a box 0.2 wide at x = 0.2 starts at 0.1,
    // just where a circle of radius 0.1 ends, and touching is enough. In the corner case the
    // nearest point is (0.08, 0.08), about 0.113 away, so it misses although each axis alone is
    // within 0.1.
    const Case cases[] = {
        {"boxes 0.09 apart", 0, 0.05f, {0.09f, 0}, 0, 0.05f, true},
        {"boxes 0.1 apart (strict)", 0, 0.05f, {0.1f, 0}, 0, 0.05f, false},
        {"boxes apart on y only", 0, 0.05f, {0, 0.1f}, 0, 0.05f, false},
        {"circle exactly touching a box", 0.1f, 0, {0.2f, 0}, 0, 0.2f, true},
        {"circle just off a box", 0.1f, 0, {0.21f, 0}, 0, 0.2f, false},
        {"circle off a box corner", 0.1f, 0, {0.18f, 0.18f}, 0, 0.2f, false},
        {"circle inside a box", 0.01f, 0, {0.02f, 0.01f}, 0, 0.2f, true},
        {"circles 0.5 apart", 0.1f, 0, {0.5f, 0}, 0.1f, 0, false},
        {"circles 0.9 apart", 0.1f, 0, {0.9f, 0}, 0.1f, 0, false},
        {"circles 0.15 apart", 0.1f, 0, {0.15f, 0}, 0.1f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls these once per test, so each case has to empty the layers, handlers
        // and bodies itself.
        TearDown();
        SetUp();
        Handle("A", "B");
        Body& a = Add("A", {0, 0}, c.ra, c.wa, c.wa);
        Body& b = Add("B", c.b, c.rb, c.wb, c.wb);
        collisionSystem.Update(0.0f);
        if (c.meets) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], std::make_pair(a.entity.id, b.entity.id));
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

// The visited pair and the called cell can differ. With only (Box, Circle) filled nothing is
// called, with only (Circle, Box) there is one call, and with both there are two, each with the
// circle as first argument.
TEST_F(CollisionTest, CircleIsAlwaysFirstAndNamesTheCell) {
    struct Case {
        bool circleToBox;
        bool boxToCircle;
        std::size_t expected;
    };
    // "Box" is registered first, so the pair is also visited as (box, circle).
    const Case cases[] = {{true, false, 1}, {false, true, 0}, {true, true, 2}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Without this, Handle("Circle", "Box") would give Circle the lower index and the visiting
        // order would change between cases.
        collisionSystem.RegisterLayer("Box");
        if (c.circleToBox) Handle("Circle", "Box");
        if (c.boxToCircle) Handle("Box", "Circle");
        // The box ends at x = 0.1 and the circle begins at 0.05, so they overlap in each case and
        // only the filled cells decide the count.
        Body& box = Add("Box", {0, 0}, 0, 0.2f, 0.2f);
        Body& circle = Add("Circle", {0.15f, 0}, 0.1f);
        collisionSystem.Update(0.0f);
        ASSERT_EQ(calls.size(), c.expected);
        for (auto& call : calls) EXPECT_EQ(call, std::make_pair(circle.entity.id, box.entity.id));
    }
}

TEST_F(CollisionTest, SameLayerNeverMeetsAndInactiveIsSkipped) {
    // Filled on purpose: two players on the same spot must still give no call.
    Handle("Player", "Player");
    Handle("Player", "Enemy");
    Body& p1 = Add("Player", {0, 0}, 0, 0.1f, 0.1f);
    Add("Player", {0, 0}, 0, 0.1f, 0.1f);
    Body& e1 = Add("Enemy", {0, 0}, 0, 0.1f, 0.1f);
    Body& e2 = Add("Enemy", {0, 0}, 0, 0.1f, 0.1f);
    p1.Collider()->active = false;
    e1.Collider()->active = false;
    collisionSystem.Update(0.0f);
    ASSERT_EQ(calls.size(), 1u); // second player with second enemy only
    EXPECT_EQ(calls[0].second, e2.entity.id);
    // LayerLast is inclusive: the players hold positions 0 and 1, the enemies 2 and 3.
    EXPECT_EQ(collisionSystem.LayerLast(1), 3); // inactive ones keep their place
}

TEST_F(CollisionTest, SetLayerKeepsLayersContiguousInAnyOrder) {
    const std::vector<std::vector<std::string>> sequences = {
        {"C", "B", "A", "C", "A", "B", "B", "A"},
        {"A", "A", "B", "B", "C", "C"},
        {"C", "C", "C", "A"},
        {"B", "D", "A", "D", "C", "B", "A", "E", "A"},
    };
    // For C, C, C, A the last collider has to end up at position 0 ahead of the three C, with B as
    // an empty range: the starts become 0, 1, 1, 4, 4 and the end 4.
    for (const auto& seq : sequences) {
        TearDown();
        SetUp();
        // Fixes the indices as A = 0 to E = 4 whatever order the colliders arrive in, which makes
        // layerStart[5] the end of the layered part.
        for (const char* name : {"A", "B", "C", "D", "E"}) collisionSystem.RegisterLayer(name);
        std::vector<Body*> added;
        for (const std::string& layer : seq) added.push_back(&Add(layer, {0, 0}, 0.1f));
        // An unlayered collider stays behind all the layered ones.
        bodies.push_back(std::make_unique<Body>());
        AddComponent<VNColliderComponent>(bodies.back()->entity.id);
        ExpectOrdered();
        for (std::size_t i = 0; i < seq.size(); ++i)
            EXPECT_EQ(added[i]->Collider()->layer, collisionSystem.layerIndexByName[seq[i]]);
        EXPECT_EQ(collisionSystem.layerStart[0], 0);
        EXPECT_EQ(collisionSystem.layerStart[5], seq.size());
    }
}

TEST_F(CollisionTest, RangesRestartAfterTheStoreIsReset) {
    Handle("EnemyBullet", "Player");
    Add("Player", {0, 0}, 0.1f);
    Add("EnemyBullet", {0, 0}, 0.1f);
    bodies.clear();
    ResetEntityStore();
    // Emptying the store does not touch the ranges, which would still count the two old colliders.
    // Names and handlers survive this call, so the Update below still finds its handler.
    collisionSystem.ResetLayerPositions();

    Body& first = Add("EnemyBullet", {0, 0}, 0.1f);
    EXPECT_EQ(GetComponentPool<VNColliderComponent>().PositionOf(EntityIndex(first.entity.id)), 0);
    // The only collider is in layer 0, so each later layer, registered or not, starts right behind
    // it.
    for (int k = 1; k < VNCollisionSystem::kTableSize; ++k) EXPECT_EQ(collisionSystem.layerStart[k], 1) << k;
    Body& player = Add("Player", {0.05f, 0}, 0.1f);
    ExpectOrdered();
    collisionSystem.Update(0.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(first.entity.id, player.entity.id));
}

TEST_F(CollisionTest, RegistrationIsIdempotentAndBounded) {
    for (int round = 0; round < 2; ++round) {
        Handle("BlackHole", "Player");
        Handle("EnemyBullet", "Player");
        Handle("PlayerBullet", "Enemy");
    }
    // BlackHole, Player, EnemyBullet, PlayerBullet and Enemy; the second round adds no new name.
    EXPECT_EQ(collisionSystem.layerCount, 5);
    const auto handlers = collisionSystem.handlers;
    Handle("BlackHole", "Player");
    EXPECT_EQ(collisionSystem.handlers, handlers);

    // Names past the table's room are refused instead of written past it.
    for (int i = 0; i < 10; ++i) Handle("Extra" + std::to_string(i), "Player");
    EXPECT_EQ(collisionSystem.layerCount, VNCollisionSystem::kMaxLayers);
    Body& b = Add("Extra9", {0, 0}, 0.1f);
    EXPECT_EQ(b.Collider()->layer, kNoCollisionLayer);
    collisionSystem.Update(0.0f);
}

TEST_F(CollisionTest, RemovedColliderNeverLeavesARangePastThePool) {
    Handle("A", "B");
    Add("A", {0, 0}, 0.1f);
    Add("B", {0, 0}, 0.1f);
    Add("B", {0, 0}, 0.1f);
    bodies.pop_back(); // destroyed mid-scene: the ranges are not updated
    // Two colliders remain, at positions 0 and 1. The stored end of layer B still counts three, so
    // LayerLast has to limit it to the pool.
    EXPECT_LE(collisionSystem.LayerLast(1), 1);
    collisionSystem.Update(0.0f);
    EXPECT_EQ(calls.size(), 1u);
}

void RecordAndSwitchOffFirst(EntityID a, EntityID b) {
    Record(a, b);
    GetComponent<VNColliderComponent>(a)->active = false; // e.g. a bullet spent on its first hit
}

// Removal moves the pool's last value into the hole and shortens the pool, so positions held by
// the running pass no longer fit.
void RecordAndRemoveSecond(EntityID a, EntityID b) {
    Record(a, b);
    GetComponentPool<VNColliderComponent>().Remove(EntityIndex(b)); // not allowed in a handler
}

TEST_F(CollisionTest, HandlersMaySwitchCollidersOffButNotRemoveThem) {
    SelectCollisionLayer("Bullet");
    AddCollisionHandler("Enemy", RecordAndSwitchOffFirst);
    collisionSystem.selectedLayer = -1;
    Body& bullet = Add("Bullet", {0, 0}, 0.1f);
    Body& first = Add("Enemy", {0, 0}, 0, 0.2f, 0.2f);
    Body& second = Add("Enemy", {0, 0}, 0, 0.2f, 0.2f);
    // The bullet was active when its run over the enemies began: it meets
    // both in this pass, and none in the next.
    collisionSystem.Update(0.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(bullet.entity.id, first.entity.id));
    EXPECT_EQ(calls[1], std::make_pair(bullet.entity.id, second.entity.id));
    calls.clear();
    collisionSystem.Update(0.0f);
    EXPECT_TRUE(calls.empty());

    calls.clear();
    bullet.Collider()->active = true;
    // Filling the same cell again replaces the earlier handler, so only the removing one runs now.
    SelectCollisionLayer("Bullet");
    AddCollisionHandler("Enemy", RecordAndRemoveSecond);
    collisionSystem.selectedLayer = -1;
    ::testing::internal::CaptureStdout();
    collisionSystem.Update(0.0f); // stops instead of reading a moved pool
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The bullet overlaps both enemies, so a pass that went on would have recorded a second call.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NE(out.find("collision pass stopped"), std::string::npos);
}

} // namespace
} // namespace VOREN
