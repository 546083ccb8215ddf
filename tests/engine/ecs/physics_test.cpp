// Physics integration, impulses and transform matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ecs/ecs.hpp"

namespace VOREN {
namespace {

// Checks how bodies move and how their transforms become matrices. Make builds an entity with both
// components in the global pools, a test sets the state it needs, and one system Update then works
// on everything in those pools, which is why they are emptied around each test. The impulse and
// angle tests need no store, since they work on components standing alone.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEntityStore(); }
    void TearDown() override { ResetEntityStore(); }

    // The pointers lead into the component pools and hold only while no removal moves the values.
    // Destroying the Body destroys its entity and with it both components.
    struct Body {
        VNEntity entity;
        VNTransformComponent* t;
        VNPhysicsComponent* p;
    };
    std::unique_ptr<Body> Make(vec2 velocity, float drag) {
        auto b = std::make_unique<Body>();
        b->t = AddComponent<VNTransformComponent>(b->entity.id);
        // The argument is the maximum speed for each axis.
        b->p = AddComponent<VNPhysicsComponent>(b->entity.id, vec2(5, 5));
        b->p->velocity = velocity;
        b->p->drag = drag;
        return b;
    }
};

TEST_F(PhysicsTest, IntegratesDragThenPosition) {
    struct Case {
        float drag;
        vec2 v0;
        float dt;
        vec2 v1;
    };
    const float dt = 0.016666668f;
    // The cases fit v1 = v0 * (1 + (1 - drag) * dt), so a drag of 1 would keep the speed and less
    // than 1 raises it. Drag 10 at 1/60 s turns 1.0 into 0.85, while 0.99 over a full second turns
    // it into 1.01.
    const Case cases[] = {
        {10.0f, {1.0f, -2.0f}, dt, {1.0f - 9.0f * dt, -2.0f + 18.0f * dt}},
        {0.99f, {1.0f, 0.0f}, 1.0f, {1.01f, 0.0f}},
        {10.0f, {1.0f, 1.0f}, 0.0f, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        auto b = Make(c.v0, c.drag);
        b->t->SetPosition(0.5f, 0.25f, 0.3f);
        // Cleared by hand so that a set flag afterwards can only come from Update.
        b->t->dirty = false;
        physicsSystem.Update(c.dt);
        EXPECT_NEAR(b->p->velocity.x, c.v1.x, 1e-5f);
        EXPECT_NEAR(b->p->velocity.y, c.v1.y, 1e-5f);
        // The position moves by the new velocity, not the old one: 0.5 + 0.85 / 60 is about 0.5142
        // in the first case.
        EXPECT_NEAR(b->t->position.x, 0.5f + c.v1.x * c.dt, 1e-6f);
        EXPECT_NEAR(b->t->position.y, 0.25f + c.v1.y * c.dt, 1e-6f);
        EXPECT_EQ(b->t->translationMatrix[2], vec3(b->t->position, 0.0f)); // z dropped to 0
        EXPECT_TRUE(b->t->dirty);                                          // even at dt 0
    }
}

TEST_F(PhysicsTest, InactiveOrTransformlessBodiesAreLeftAlone) {
    auto b = Make({1.0f, 1.0f}, 10.0f);
    b->t->dirty = false;
    b->p->active = false;
    VNEntity loose; // physics but no transform
    AddComponent<VNPhysicsComponent>(loose.id, vec2(1, 1))->velocity = vec2(3, 3);
    // A skipped body is skipped whole: neither drag nor movement is applied, and the transform is
    // not marked.
    physicsSystem.Update(0.016666668f);
    EXPECT_EQ(b->p->velocity, vec2(1.0f, 1.0f));
    EXPECT_EQ(b->t->position, vec2(0.0f, 0.0f));
    EXPECT_FALSE(b->t->dirty);
    EXPECT_EQ(GetComponent<VNPhysicsComponent>(loose.id)->velocity, vec2(3, 3));
}

TEST(ImpulseTest, RotatesByAngleThenClampsEachAxis) {
    struct Case {
        float angle;
        vec2 maxSpeed;
        vec2 v0;
        vec2 impulse;
        vec2 v1;
    };
    // The impulse is turned first, then added, then the sum is clamped. In the second case (0.5,
    // 0.5) turns into (-0.5, -0.5) and takes (1, 1) down to (0.5, 0.5). In the third the sum (2.5,
    // -3.5) is cut to (2, -3).
    const Case cases[] = {
        {kPi / 2, {5, 5}, {0, 0}, {1, 0}, {0, 1}},
        {kPi, {5, 5}, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {0, {2, 3}, {1.5f, -2.5f}, {1, -1}, {2, -3}}, // clamped both ways
        {0, {0.5f, 0.5f}, {4, 0}, {0, 0}, {0.5f, 0}}, // clamp applies to what was there
    };
    for (const Case& c : cases) {
        VNPhysicsComponent p(c.maxSpeed);
        p.angle = c.angle;
        p.velocity = c.v0;
        ApplyImpulse(p, c.impulse);
        EXPECT_NEAR(p.velocity.x, c.v1.x, 1e-6f);
        EXPECT_NEAR(p.velocity.y, c.v1.y, 1e-6f);
    }
}

TEST_F(PhysicsTest, IntegrationDoesNotClampToMaxSpeed) {
    // Ten times the maximum of 5; the limit belongs to ApplyImpulse alone. With no drag the step
    // even raises the speed, to 50.5.
    auto b = Make({50.0f, 0.0f}, 0.0f);
    physicsSystem.Update(0.01f);
    EXPECT_GT(b->p->velocity.x, b->p->maxSpeed.x);
}

TEST_F(PhysicsTest, ModelMatrixIsTranslateRotateScaleAndOnlyRebuiltWhenDirty) {
    VNEntity e, plain;
    auto* t = AddComponent<VNTransformComponent>(e.id);
    auto* untouched = AddComponent<VNTransformComponent>(plain.id);
    t->SetScale(2.0f, 3.0f);
    t->SetRotation(kPi / 2);
    t->SetPosition(1.0f, 2.0f);
    transformSystem.Update(0.0f);
    EXPECT_FALSE(t->dirty);

    // Traced: (1, 0) becomes (2, 0), then (0, 2), and the translation by (1, 2) gives (1, 4).
    // Another order of the three matrices would land elsewhere.
    const vec3 x = t->modelMatrix * vec3(1, 0, 1); // scaled to 2, turned to +y
    const vec3 y = t->modelMatrix * vec3(0, 1, 1); // scaled to 3, turned to -x
    EXPECT_NEAR(x.x, 1.0f, 1e-6f);
    EXPECT_NEAR(x.y, 4.0f, 1e-6f);
    EXPECT_NEAR(y.x, -2.0f, 1e-6f);
    EXPECT_NEAR(y.y, 2.0f, 1e-6f);
    EXPECT_EQ(t->modelMatrix[2], vec3(1.0f, 2.0f, 0.0f));

    // Never positioned: identity with z = 1 in the translation column.
    EXPECT_EQ(untouched->modelMatrix[2], vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(untouched->modelMatrix[0], vec3(1.0f, 0.0f, 0.0f));

    // A change that does not mark the transform is not picked up.
    t->translationMatrix[2] = vec3(9, 9, 0);
    transformSystem.Update(0.0f);
    EXPECT_EQ(t->modelMatrix[2], vec3(1.0f, 2.0f, 0.0f));
}

TEST(TransformTest, AngleFromDirectionLeavesTheDrawnRotation) {
    struct Case {
        vec2 dir;
        float angle;
    };
    // Only the direction counts, not its length, and the zero vector gives 0.
    const Case cases[] = {{{0, 2}, kPi / 2}, {{-3, 0}, kPi}, {{0, 0}, 0.0f}, {{1, 1}, kPi / 4}};
    for (const Case& c : cases) {
        VNTransformComponent t;
        t.dirty = false;
        t.SetAngleFromDirection(c.dir);
        EXPECT_NEAR(t.angle, c.angle, 1e-6f);
        EXPECT_FALSE(t.dirty);
        // The angle is a value of its own; the rotation matrix stays at identity, so there is
        // nothing to rebuild.
        EXPECT_EQ(t.rotationMatrix[0], vec3(1, 0, 0));
    }
}

} // namespace
} // namespace VOREN
