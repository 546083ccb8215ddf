// The two cutscenes run headless in the real frame loop: their scripts repeat
// exactly with the same frame times, ignore the player's keys, stop while
// paused and hand over at the same script time after a pause; the dive
// follows the flight path; the second cutscene puts the camera back when
// it is left.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/stages/cutscene1.hpp"
#include "game/stages/cutscene2.hpp"
#include "game/ui/credits_scene.hpp"
#include "stage_test_support.hpp"

using namespace DY;
using namespace DYTest;
using VOREN::vec2;

namespace {

struct Pause {
    int atFrame = -1; // -1: never
    int frames = 0;
};

struct ScriptRun {
    std::vector<vec2> wanderTargets;
    std::vector<float> flickerTimes; // script time of each polarity change
    std::vector<float> rotations;    // during the dive
    float shakeTime = -1.0f;         // script time the explosion came
    float endTime = -1.0f;           // script time of the scene change
    int frames = 0;
};

// The first cutscene from its start to its request of the second.
ScriptRun RunCutscene1(Pause pause = {}, bool holdKeys = false) {
    DYStageDriver driver;
    DYCutscene1& scene = driver.Start<DYCutscene1>();
    ScriptRun run;
    if (holdKeys)
        for (int key : {GLFW_KEY_UP, GLFW_KEY_RIGHT, GLFW_KEY_SPACE, GLFW_KEY_E, GLFW_KEY_Q, GLFW_KEY_W})
            driver.held.keys[static_cast<std::size_t>(key)] = true;

    Polarity polarity = scene.player.GetPolarity();
    vec2 target = scene.wanderTarget;
    for (int n = 0; n < 60 * 30 && !driver.SwitchPending(); ++n) {
        if (n == pause.atFrame) driver.Tap(GLFW_KEY_ESCAPE);
        if (pause.atFrame >= 0 && n == pause.atFrame + pause.frames) driver.Tap(GLFW_KEY_ESCAPE);
        driver.Frame();
        if (scene.wanderTarget != target) run.wanderTargets.push_back(target = scene.wanderTarget);
        if (scene.player.GetPolarity() != polarity) {
            polarity = scene.player.GetPolarity();
            run.flickerTimes.push_back(scene.time);
        }
        if (scene.bossReleased && scene.time >= DYCutscene1::kDiveStart)
            run.rotations.push_back(TransformOf(scene.player.id).angle);
        if (scene.shakeStarted && run.shakeTime < 0.0f) run.shakeTime = scene.time;
        run.frames = n + 1;
    }
    EXPECT_TRUE(driver.Requested<DYCutscene2>());
    run.endTime = scene.time;
    return run;
}

TEST(Cutscene1, SameFrameTimesGiveTheSameScript) {
    const ScriptRun a = RunCutscene1();
    const ScriptRun b = RunCutscene1();
    ASSERT_GE(a.wanderTargets.size(), 3u);
    EXPECT_EQ(a.wanderTargets, b.wanderTargets);
    EXPECT_EQ(a.flickerTimes, b.flickerTimes);
    EXPECT_EQ(a.frames, b.frames);

    // The timeline: the boss enters after 3 s, the shake at 10.4 s and the
    // fade to white ends half a second after 11.4 s.
    EXPECT_NEAR(a.shakeTime, DYCutscene1::kExplosion, 2 * kStep);
    EXPECT_NEAR(a.endTime, DYCutscene1::kFadeToWhite + 0.5f, 3 * kStep);
    EXPECT_NEAR(a.frames * kStep, DYCutscene1::kBossEntrance + a.endTime, 3 * kStep);
    // The ship flickers every 0.2 s of the dive until the explosion, never after.
    ASSERT_FALSE(a.flickerTimes.empty());
    EXPECT_NEAR(a.flickerTimes.front(), DYCutscene1::kDiveStart + 0.2f, 2 * kStep);
    EXPECT_LT(a.flickerTimes.back(), DYCutscene1::kExplosion);
    EXPECT_NEAR(static_cast<float>(a.flickerTimes.size()), (DYCutscene1::kExplosion - DYCutscene1::kDiveStart) / 0.2f,
                2.0f);

    // Wander targets stay about the start: x within 0.3 ahead, y from -0.5 to 0.1.
    for (const vec2& t : a.wanderTargets) {
        EXPECT_GE(t.x, -1.5f);
        EXPECT_LE(t.x, -1.2f);
        EXPECT_GE(t.y, -0.5f);
        EXPECT_LE(t.y, 0.1f);
    }
}

TEST(Cutscene1, HeldKeysChangeNothing) {
    const ScriptRun a = RunCutscene1();
    const ScriptRun b = RunCutscene1({}, true);
    EXPECT_EQ(a.wanderTargets, b.wanderTargets);
    EXPECT_EQ(a.flickerTimes, b.flickerTimes);
    EXPECT_EQ(a.frames, b.frames);
}

// The nose tips down further as the dive steepens.
TEST(Cutscene1, DiveHeadingFollowsTheFlightPath) {
    const ScriptRun a = RunCutscene1();
    ASSERT_GT(a.rotations.size(), 100u);
    for (std::size_t i = 1; i < a.rotations.size(); ++i) EXPECT_LE(a.rotations[i], a.rotations[i - 1]) << i;
    EXPECT_GT(a.rotations.front(), -0.05f);
    EXPECT_LT(a.rotations.back(), -1.0f);
}

// Paused two seconds into the battle for a second and a half: the script
// stands still and then plays on to the same ending at the same script time.
TEST(Cutscene1, PauseFreezesTheTimeline) {
    const ScriptRun plain = RunCutscene1();
    const int at = static_cast<int>((DYCutscene1::kBossEntrance + 2.0f) / kStep);

    DYStageDriver driver;
    DYCutscene1& scene = driver.Start<DYCutscene1>();
    driver.Frames(at);
    driver.Tap(GLFW_KEY_ESCAPE);
    driver.Frames(3);
    ASSERT_TRUE(scene.pause.paused);
    const float time = scene.time;
    const vec2 ship = TransformOf(scene.player.id).position;
    const vec2 boss = TransformOf(scene.boss.id).position;
    driver.Frames(90);
    EXPECT_EQ(scene.time, time);
    EXPECT_EQ(TransformOf(scene.player.id).position, ship);
    EXPECT_EQ(TransformOf(scene.boss.id).position, boss);
    EXPECT_FALSE(driver.SwitchPending());

    const ScriptRun paused = RunCutscene1({at, 90});
    EXPECT_NEAR(paused.endTime, plain.endTime, 1.5f * kStep);
    EXPECT_NEAR(paused.shakeTime, plain.shakeTime, 1.5f * kStep);
    EXPECT_NEAR(static_cast<float>(paused.frames - plain.frames), 90.0f, 3.0f);
}

struct WreckRun {
    std::vector<int> flickerFrames;
    int blackFrom = -1; // frame the black fade began
    int frames = 0;
};

WreckRun RunCutscene2(Pause pause = {}) {
    DYStageDriver driver;
    DYCutscene2& scene = driver.Start<DYCutscene2>();
    WreckRun run;
    Polarity polarity = scene.player.GetPolarity();
    for (int n = 0; n < 60 * 30 && !driver.SwitchPending(); ++n) {
        if (n == pause.atFrame) driver.Tap(GLFW_KEY_ESCAPE);
        if (pause.atFrame >= 0 && n == pause.atFrame + pause.frames) driver.Tap(GLFW_KEY_ESCAPE);
        driver.Frame();
        if (scene.player.GetPolarity() != polarity) {
            polarity = scene.player.GetPolarity();
            run.flickerFrames.push_back(n);
        }
        if (run.blackFrom < 0 && scene.blackOverlay.Shown()) run.blackFrom = n;
        run.frames = n + 1;
    }
    EXPECT_TRUE(driver.Requested<DYCreditsScene>());
    EXPECT_TRUE(scene.blackOverlay.Shown()); // the black stays to the end
    return run;
}

TEST(Cutscene2, SameFrameTimesGiveTheSameFlickerAndTimeline) {
    const WreckRun a = RunCutscene2();
    const WreckRun b = RunCutscene2();
    ASSERT_GE(a.flickerFrames.size(), 8u);
    EXPECT_EQ(a.flickerFrames, b.flickerFrames);
    // A second back from white, five of the wreck, then the black fade; the
    // picture fades from 10 s in half a second.
    EXPECT_NEAR(a.blackFrom * kStep, 1.0f + DYCutscene2::kToBlack, 3 * kStep);
    EXPECT_NEAR(a.frames * kStep, 1.0f + DYCutscene2::kPictureFades + 0.5f, 4 * kStep);
    // Flickers come between 0.2 and 1.2 s apart.
    for (std::size_t i = 1; i < a.flickerFrames.size(); ++i) {
        const float gap = (a.flickerFrames[i] - a.flickerFrames[i - 1]) * kStep;
        EXPECT_GE(gap, 0.2f - kStep);
        EXPECT_LE(gap, 1.2f + 2 * kStep);
    }
}

TEST(Cutscene2, PauseDelaysTheCreditsByThePause) {
    const WreckRun plain = RunCutscene2();
    const WreckRun paused = RunCutscene2({240, 120});
    EXPECT_NEAR(static_cast<float>(paused.frames - plain.frames), 120.0f, 3.0f);
}

// Leaving the wreck puts the camera back to its resting view.
TEST(Cutscene2, UnloadResetsTheCamera) {
    auto& camera = VOREN::rendererSystem.camera;
    camera = std::make_unique<VOREN::VNCamera>();
    {
        DYStageDriver driver;
        driver.Start<DYCutscene2>();
        camera->fovDegrees = 45.0f;
        camera->basePosition = VOREN::vec3(0.3f, -0.2f, 7.0f);
        VOREN::ChangeScene<DYCreditsScene>();
        driver.Frame();
        ASSERT_NE(driver.Current<DYCreditsScene>(), nullptr);
        EXPECT_EQ(camera->fovDegrees, 90.0f);
        EXPECT_EQ(camera->basePosition, VOREN::vec3(0.0f, 0.0f, 5.0f));
    }
    camera.reset();
}

} // namespace
