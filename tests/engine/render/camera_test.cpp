// Camera shake and emitter distributions without a window.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/particles.hpp"

using namespace VOREN;

// Steps the camera shake frame by frame and samples the emitter's random ranges, using plain
// objects only. A shake of 0.3 that loses 0.2 per second lasts 1.5 s; until then the eye strays
// from the base position in x and y only, and afterwards it is exactly back.
TEST(CameraShake, StaysWithinItsMagnitudeAndEndsAfterMagnitudeOverDecay) {
    VNCamera camera;
    camera.basePosition = vec3(0.5f, -0.25f, 5.0f);
    camera.shakeMagnitude = 0.3f;
    camera.shakeDecay = 0.2f;
    bool moved = false;
    for (int frame = 0; frame < 89; ++frame) { // 1.5 s is 90 frames of 1/60
        camera.UpdateShake(1.0f / 60.0f);
        const vec3 d = camera.eyePosition - camera.basePosition;
        // The magnitude is read after the step, so the offset must fit the already reduced value.
        EXPECT_LE(length(d), camera.shakeMagnitude + 1e-6f);
        EXPECT_LE(camera.shakeMagnitude, 0.3f);
        EXPECT_EQ(d.z, 0.0f);
        // Guards against a shake that meets the limits by never moving.
        moved = moved || length(d) > 0.1f;
    }
    EXPECT_TRUE(moved);
    camera.UpdateShake(1.0f / 60.0f);
    camera.UpdateShake(1.0f / 60.0f); // float rounding may leave a last sliver
    EXPECT_EQ(camera.shakeMagnitude, 0.0f);
    EXPECT_EQ(camera.eyePosition, camera.basePosition);
    EXPECT_EQ(camera.basePosition, vec3(0.5f, -0.25f, 5.0f));
}

TEST(CameraShake, PausedFrameKeepsTheMagnitude) {
    VNCamera camera;
    camera.shakeMagnitude = 0.3f;
    camera.shakeDecay = 0.2f;
    camera.UpdateShake(0.0f);
    EXPECT_EQ(camera.shakeMagnitude, 0.3f);
}

// Bounds are cut to whole degrees, so 170.9 becomes 170. Speed, unlike the angle, excludes its
// upper end.
TEST(EmitterDistributions, AnglesAreWholeDegreesBothEndsIncluded) {
    const struct {
        vec2 angles;
        int lo, hi;
    } cases[] = {
        {{170.9f, 190.9f}, 170, 190},
        {{1.0f, 360.0f}, 1, 360},
        {{190.0f, 170.0f}, 170, 190}, // reversed: put in order instead of undefined
    };
    // The fixed seed makes each run draw the same sequence; 20000 draws are plenty to hit both
    // ends even among 360 angles.
    std::mt19937 random(7);
    for (const auto& c : cases) {
        VNEmitterComponent emitter(c.angles, vec2(0.05f, 1.3f), vec2(1, 1), 4, vec4(1, 1, 1, 1));
        VNEmitterDistributions d(emitter);
        int lo = 1000, hi = -1000;
        for (int i = 0; i < 20000; ++i) {
            const int a = d.angleDegrees(random);
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            const float s = d.speed(random);
            ASSERT_GE(s, 0.05f);
            ASSERT_LT(s, 1.3f);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}
