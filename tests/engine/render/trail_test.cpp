// Trail aging without a window: points at the interval, at most one added
// and one retired per frame, narrowing and fading.
#include <gtest/gtest.h>

#include "engine/ecs/physics.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/trail.hpp"

using namespace VOREN;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TrailTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEntityStore(); }
    void TearDown() override { ResetEntityStore(); }
    VNTrailComponent* Trail(float interval, float lifeDecay, vec4 colorDecay, vec2 velocity, bool emitting = true) {
        const EntityID id = next++;
        AddComponent<VNTransformComponent>(id)->SetPosition(0.25f, 0.5f);
        AddComponent<VNPhysicsComponent>(id, vec2(10, 10))->velocity = velocity;
        auto* trail = AddTrail(id, interval, lifeDecay, 0.1f, vec4(1, 1, 1, 1), colorDecay);
        trail->emitting = emitting;
        return trail;
    }
    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) trailSystem.Update(dt);
    }
    EntityID next = 0;
};

} // namespace

TEST_F(TrailTest, NewTrailIsQuietUntilSwitchedOn) {
    auto* trail = Trail(0.04f, 1.0f, vec4(0, 0, 0, 0), vec2(1, 0), false);
    EXPECT_EQ(trail->timer, 0.04f);
    EXPECT_TRUE(trail->points.empty());
    Frames(10);
    EXPECT_TRUE(trail->points.empty());
}

TEST_F(TrailTest, PointsComeAtTheIntervalAndNeverTwoInOneFrame) {
    const struct {
        float interval;
        int frames;
        std::size_t points;
    } cases[] = {
        {0.04f, 2, 0},  {0.04f, 3, 1}, {0.04f, 5, 1}, {0.04f, 6, 2}, // every third frame
        {0.001f, 5, 5},                                              // one per frame at most
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " x" << c.frames);
        ResetEntityStore();
        auto* trail = Trail(c.interval, 0.01f, vec4(0, 0, 0, 0), vec2(1, 0));
        Frames(c.frames);
        EXPECT_EQ(trail->points.size(), c.points);
    }
}

TEST_F(TrailTest, PointsStartFullWidthAcrossTheMotionThenNarrow) {
    auto* trail = Trail(0.001f, 15.0f, vec4(0, 0, 0, 0), vec2(0, 2)); // moving up
    trail->emitting = true;
    Frames(1);
    trail->emitting = false;
    ASSERT_EQ(trail->points.size(), 1u);
    const VNTrailPoint& p = trail->points.front();
    EXPECT_EQ(p.position, vec2(0.25f, 0.5f));
    EXPECT_NEAR(p.edgeA.x, 0.35f, 1e-6f); // normal (v.y, -v.x) points right
    EXPECT_NEAR(p.edgeB.x, 0.15f, 1e-6f);
    EXPECT_NEAR(distance(p.drawA, p.position), 0.1f, 1e-6f); // drawn at full width
    const vec2 centre = p.position;
    for (float width : {0.075f, 0.05f}) {
        Frames(1);
        ASSERT_EQ(trail->points.size(), 1u);
        EXPECT_NEAR(distance(trail->points.front().drawA, centre), width, 1e-5f);
    }
    // Fourth frame of 1/60 s at 15 per second: life reaches 0 and the point,
    // being the oldest, is retired in that same frame.
    Frames(1);
    EXPECT_TRUE(trail->points.empty());
}

TEST_F(TrailTest, FadedAlphaRetiresThePointAfterATenthOfASecond) {
    auto* trail = Trail(0.001f, 0.1f, vec4(0, 0, 0, 15), vec2(1, 0));
    Frames(1);
    trail->emitting = false;
    EXPECT_NEAR(trail->points.front().color.w, 0.75f, 1e-5f);
    Frames(4); // alpha -0.25: still there although fully transparent
    EXPECT_EQ(trail->points.size(), 1u);
    Frames(1); // sixth frame: alpha -0.5
    EXPECT_TRUE(trail->points.empty());
}

TEST_F(TrailTest, ColourStepIsClampedAndChannelsCapAt100) {
    VNTrailPoint p;
    p.color = vec4(1, 99.0f, 0.5f, 1);
    UpdateTrailPoint(p, 1.0f, 0.0f, vec4(1000, -50, -1000, 0));
    EXPECT_EQ(p.color, vec4(-99, 100, 100, 1)); // step clamped to +-100, result capped at 100
}

TEST_F(TrailTest, OnePointRetiresPerFrameAndStillTrailsKeepFading) {
    auto* trail = Trail(0.001f, 0.01f, vec4(0, 0, 0, 0), vec2(1, 0));
    Frames(3);
    ASSERT_EQ(trail->points.size(), 3u);
    // The entity stops: no new points, and dead ones leave one per frame.
    GetComponent<VNPhysicsComponent>(trail->owner)->velocity = vec2(0, 0);
    for (VNTrailPoint& point : trail->points) point.life = 0.0f;
    for (std::size_t left : {2u, 1u, 0u}) {
        Frames(1);
        EXPECT_EQ(trail->points.size(), left);
    }
}

TEST_F(TrailTest, SwitchingOffKeepsPointsAndClearDropsThem) {
    auto* trail = Trail(0.001f, 0.01f, vec4(0, 0, 0, 0), vec2(1, 0));
    Frames(3);
    trail->emitting = false;
    Frames(3);
    EXPECT_EQ(trail->points.size(), 3u);
    trail->Clear();
    EXPECT_TRUE(trail->points.empty());
}

TEST_F(TrailTest, PausedFrameChangesNothing) {
    auto* trail = Trail(0.04f, 5.0f, vec4(0, 0, 0, 5), vec2(1, 0));
    Frames(3);
    ASSERT_EQ(trail->points.size(), 1u);
    const VNTrailPoint before = trail->points.front();
    Frames(10, 0.0f);
    ASSERT_EQ(trail->points.size(), 1u);
    EXPECT_EQ(trail->points.front().life, before.life);
    EXPECT_EQ(trail->points.front().color, before.color);
    EXPECT_EQ(trail->timer, 0.04f);
}

// A trail is made with room for as many points as it holds in flight, so
// flying it (the first time included) never allocates: the shots' and the
// missiles' settings, and a faster display than the loop's 60 Hz.
TEST_F(TrailTest, AFlownTrailKeepsTheStorageItWasMadeWith) {
    const struct {
        float interval, lifeDecay, colorDecay, dt;
    } cases[] = {
        {0.005f, 15.0f, 15.0f, kFrame}, // a bullet
        {0.005f, 5.0f, 5.0f, kFrame},   // a missile
        {0.04f, 1.0f, 0.0f, kFrame},    // a slow, long trail
        {0.005f, 15.0f, 15.0f, 1.0f / 75.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << ", " << c.lifeDecay << ", dt " << c.dt);
        ResetEntityStore();
        auto* trail = Trail(c.interval, c.lifeDecay, vec4(0, 0, 0, c.colorDecay), vec2(1, 0));
        const std::size_t made = trail->points.capacity();
        EXPECT_GT(made, 0u);
        std::size_t longest = 0;
        for (int i = 0; i < 600; ++i) {
            Frames(1, c.dt);
            longest = std::max(longest, trail->points.size());
        }
        EXPECT_GT(longest, 1u);
        EXPECT_EQ(trail->points.capacity(), made) << "grew to hold " << longest << " points";
    }
}
