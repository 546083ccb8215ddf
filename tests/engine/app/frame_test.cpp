// The frame loop: the fourteen steps in order, and the time step each of
// them receives, with the clock driven by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/frame.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/ecs/ecs.hpp"
#include "support/engine_state.hpp"

namespace VOREN {
namespace {

std::vector<std::string> steps;
double clockNow = 0.0;

std::string WithStep(const char* name, float dt) {
    char text[64];
    std::snprintf(text, sizeof text, "%s(%.9g)", name, dt);
    return text;
}

struct ProbeSystem : VNSystem {
    explicit ProbeSystem(const char* n) : name(n) {}
    void Update(float dt) override { steps.push_back(WithStep(name, dt)); }
    const char* name;
};

class ProbeScene : public VNScene {
public:
    void Load() override { steps.push_back("Load"); }
    void Init() override { steps.push_back("Init"); }
    void Update(float dt) override { steps.push_back(WithStep("Update", dt)); }
    void Draw() override { steps.push_back("Draw"); }
};

float LoggedClampedStep() {
    steps.push_back("step");
    return ClampedDeltaTime();
}

class FrameTest : public testing::EngineStateTest {
protected:
    ProbeSystem physics{"physics"}, collision{"collision"}, transform{"transform"}, audio{"audio"}, trails{"trails"},
        renderer{"renderer"};

    void SetUp() override {
        EngineStateTest::SetUp();
        steps.clear();
        engineSystems = {&physics, &collision, &transform, &audio, &trails, &renderer};
        platformHooks.readClock = [] {
            steps.push_back("clock");
            return clockNow;
        };
        platformHooks.pollEvents = [] { steps.push_back("poll"); };
        platformHooks.clearFrame = [] { steps.push_back("clear"); };
        platformHooks.presentFrame = [] { steps.push_back("present"); };
        // As start-up leaves it: clock read, first scene requested.
        clockNow = 10.0;
        lastFrameTime = 10.0f;
        ChangeScene<ProbeScene>();
    }
    // One frame that ends at time t; returns the steps it ran.
    std::vector<std::string> Frame(double t) {
        steps.clear();
        clockNow = t;
        RunFrame();
        return steps;
    }
    using Steps = std::vector<std::string>;
};

TEST_F(FrameTest, StepsRunInOrderWithTheirTimeSteps) {
    SetDeltaTimeFunction(LoggedClampedStep);
    // Loading took 0.5 s: the scene gets this frame's clamped step, the
    // systems the step measured before the frame (0 on the first frame).
    EXPECT_EQ(Frame(10.5),
              (Steps{"step", "Load", "Init", "clock", "physics(0)", "step", "Update(0.0166666675)", "collision(0)",
                     "poll", "transform(0)", "audio(0)", "trails(0)", "clear", "renderer(0)", "present", "Draw"}));
    EXPECT_EQ(frameDelta, 0.5f);
    EXPECT_EQ(gameTime, 0.5f);

    SetDeltaTimeFunction(ClampedDeltaTime);
    // The next frame is short; the systems still get the clamped 0.5 s.
    EXPECT_EQ(Frame(10.5078125),
              (Steps{"clock", "physics(0.0166666675)", "Update(0.0078125)", "collision(0.0166666675)", "poll",
                     "transform(0.0166666675)", "audio(0.0166666675)", "trails(0.0166666675)", "clear",
                     "renderer(0.0166666675)", "present", "Draw"}));
    EXPECT_EQ(Frame(10.515625)[1], "physics(0.0078125)");
    EXPECT_EQ(gameTime, 0.515625f);
}

TEST_F(FrameTest, PauseFreezesEveryStepAndGameTime) {
    Frame(10.0078125);
    Frame(10.015625);
    gamePaused = true;
    SetDeltaTimeFunction(PausedDeltaTime);
    const float frozen = gameTime;
    for (double t : {10.5, 10.5078125}) {
        const Steps s = Frame(t);
        for (const char* name : {"physics(0)", "Update(0)", "collision(0)", "trails(0)", "renderer(0)"})
            EXPECT_NE(std::find(s.begin(), s.end(), name), s.end()) << name;
    }
    EXPECT_EQ(gameTime, frozen);
    EXPECT_EQ(frameDelta, 0.0078125f); // the clock keeps measuring

    gamePaused = false;
    SetDeltaTimeFunction(ClampedDeltaTime);
    Frame(10.515625);
    EXPECT_EQ(gameTime, frozen + 0.0078125f);
}

TEST_F(FrameTest, RequestDuringUpdateIsPerformedAtTheStartOfTheNextFrame) {
    Frame(10.0078125);
    struct Other : ProbeScene {
        void Load() override { steps.push_back("Other.Load"); }
    };
    // Requested while this frame runs (as a scene's Update would).
    platformHooks.pollEvents = [] {
        steps.push_back("poll");
        ChangeScene<Other>();
    };
    const Steps during = Frame(10.015625);
    EXPECT_EQ(std::find(during.begin(), during.end(), "Other.Load"), during.end());
    platformHooks.pollEvents = nullptr;
    const Steps next = Frame(10.0234375);
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0], "Other.Load");
    EXPECT_EQ(next[1], "Init");
}

TEST_F(FrameTest, RealSystemsMoveBodiesBeforeTheSceneAndRebuildAfter) {
    engineSystems = DefaultEngineSystems();
    Frame(10.0078125);
    VNEntity body;
    auto* t = AddComponent<VNTransformComponent>(body.id);
    AddComponent<VNPhysicsComponent>(body.id, vec2(10, 10))->velocity = vec2(1.0f, 0.0f);
    GetComponent<VNPhysicsComponent>(body.id)->drag = 1.0f; // keeps the velocity
    Frame(10.015625);
    EXPECT_FLOAT_EQ(t->position.x, 0.0078125f);
    EXPECT_FALSE(t->dirty);
    EXPECT_FLOAT_EQ(t->modelMatrix[2].x, 0.0078125f);
    VNSceneManager::Reset();
}

// Below 60 fps the world takes whole 1/60 s steps to keep up with the wall
// clock, at most four a frame.
TEST_F(FrameTest, SlowFramesRunSeveralSimulationStepsBeforeDrawingOnce) {
    struct Case {
        double length; // seconds the frame took
        int steps;     // physics, Update and collision, each at 1/60 s
    };
    // One run: the time left over from a slow frame is carried into the next.
    const Case cases[] = {
        {0.05, 3},  {1.0, 4},       {0.010, 1}, {0.025, 1}, {0.025, 2},    {0.025, 1},
        {0.025, 2}, {0.0666666, 4}, {0.1, 4},   {0.034, 2}, {0.015625, 1},
    };
    Frame(10.0078125); // the scene is loaded
    double t = 10.0078125;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " s");
        t += c.length;
        const Steps s = Frame(t);
        const auto count = [&](const std::string& name) { return std::count(s.begin(), s.end(), name); };
        if (c.steps == 1) {
            EXPECT_EQ(count(WithStep("Update", ClampedDeltaTime())), 1);
            continue;
        }
        Steps expected = {"clock"};
        for (int i = 0; i < c.steps; ++i)
            for (const char* name : {"physics", "Update", "collision"})
                expected.push_back(WithStep(name, kMaxTimeStep));
        // The systems after the poll move on by the time all the steps covered.
        const float total = static_cast<float>(c.steps) * kMaxTimeStep;
        const Steps rest = {"poll",
                            WithStep("transform", total),
                            WithStep("audio", total),
                            WithStep("trails", total),
                            "clear",
                            WithStep("renderer", total),
                            "present",
                            "Draw"};
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(s, expected);
    }
}

TEST_F(FrameTest, CatchUpStopsForASceneSwitchAPauseAndAfterLoading) {
    Frame(10.0078125);
    struct Next : ProbeScene {};
    struct Leaving : ProbeScene {
        void Update(float dt) override {
            ProbeScene::Update(dt);
            ChangeScene<Next>(); // e.g. the player chose Quit in the first step
        }
    };
    // The first step of a long frame asks for a pause: the rest must not run.
    struct Pausing : ProbeScene {
        void Update(float dt) override {
            ProbeScene::Update(dt);
            SetDeltaTimeFunction(PausedDeltaTime);
        }
    };
    ChangeScene<Pausing>();
    const Steps loaded = Frame(10.5); // half a second of loading is not play
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), WithStep("Update", kMaxTimeStep)), 1);
    const Steps paused = Frame(10.6);
    EXPECT_EQ(
        std::count_if(paused.begin(), paused.end(), [](const std::string& s) { return s.rfind("Update", 0) == 0; }), 1);
    EXPECT_EQ(Frame(10.7)[1], "physics(0)");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Update(0)"), 1) << "paused: one frozen step";

    SetDeltaTimeFunction(ClampedDeltaTime);
    ChangeScene<Leaving>();
    Frame(10.71);
    const Steps leaving = Frame(10.8);
    EXPECT_EQ(std::count(leaving.begin(), leaving.end(), WithStep("Update", kMaxTimeStep)), 1);

    struct Quitting : ProbeScene {
        void Update(float dt) override {
            ProbeScene::Update(dt);
            quitRequested = true; // the main menu's confirmed exit
        }
    };
    ChangeScene<Quitting>();
    Frame(10.81);
    quitRequested = false;
    const Steps quitting = Frame(10.9);
    EXPECT_EQ(std::count(quitting.begin(), quitting.end(), WithStep("Update", kMaxTimeStep)), 1);
    quitRequested = false;
}

TEST(ClockTest, ClampedStepNeverExceedsOneSixtieth) {
    struct Case {
        float delta;
        float step;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.01f, 0.01f}, {0.016666668f, 0.016666668f}, {0.5f, 0.016666668f}};
    for (const Case& c : cases) {
        frameDelta = c.delta;
        EXPECT_EQ(ClampedDeltaTime(), c.step);
        EXPECT_EQ(PausedDeltaTime(), 0.0f);
    }
    SetDeltaTimeFunction(nullptr);
    EXPECT_EQ(deltaTimeFunction, &ClampedDeltaTime);
    ResetClock();
}

} // namespace
} // namespace VOREN
