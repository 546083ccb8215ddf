// Scene switching: the order of the scene operations, which request wins,
// the restart case, the retry's factory bookkeeping, and when the entity
// store and collision ranges are reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine_systems.hpp"
#include "engine/app/input.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/ecs/ecs.hpp"
#include "support/engine_state.hpp"

namespace VOREN {
namespace {

std::vector<std::string> events;
int liveScenes = 0;

struct MarkComponent : VNComponent {};

// Each scene logs its operations as "<name>.<op>". Its Load makes one entity
// and one collider layer, and leaves traces the manager must clear when the
// scene is left: an orphan component and an id nobody gives back.
template <char Name>
class LogScene : public VNScene {
public:
    LogScene() { Log("make"), ++liveScenes; }
    ~LogScene() override { Log("destroy"), --liveScenes; }
    void Load() override {
        Log("Load");
        AddComponent<VNTransformComponent>(entity.id);
        AddComponent<VNColliderComponent>(entity.id)->SetLayer(std::string(1, Name));
        AddComponent<MarkComponent>(4000);
        VNEntity::AllocateID();
        VNWindow::SetWindowFocusPtr(this);
    }
    void Init() override { Log("Init"); }
    void Update(float) override { Log("Update"); }
    void Free() override { Log("Free"); }
    void Unload() override {
        Log("Unload");
        VNScene::Unload();
    }
    void OnWindowFocus(int focused) { Log(focused ? "focus" : "blur"); }

    VNEntity entity;

private:
    static void Log(const char* op) { events.push_back(std::string(1, Name) + "." + op); }
};

using SceneA = LogScene<'A'>;
using SceneB = LogScene<'B'>;
using SceneC = LogScene<'C'>;
using Stage = LogScene<'S'>;
using Lose = LogScene<'L'>;

class SceneManagerTest : public testing::EngineStateTest {
protected:
    void SetUp() override {
        EngineStateTest::SetUp();
        events.clear();
        serviceHooks.emptyRendererLists = [] { events.push_back("renderer.empty"); };
        serviceHooks.stopAllChannels = [] { events.push_back("audio.stop"); };
    }
    void TearDown() override {
        EngineStateTest::TearDown();
        EXPECT_EQ(liveScenes, 0);
    }
    static void Switch() {
        ASSERT_TRUE(VNSceneManager::sceneChangePending);
        events.clear();
        VNSceneManager::PerformSceneChange();
    }
    static bool OrphanPresent() { return GetComponent<MarkComponent>(4000) != nullptr; }
    using Events = std::vector<std::string>;
};

TEST_F(SceneManagerTest, SwitchRunsTheOperationsInOrderAndResetsOnlyWhenLeaving) {
    AddComponent<MarkComponent>(4000); // from before any scene: survives the first switch
    ChangeScene<SceneA>();
    Switch();
    EXPECT_EQ(events, (Events{"A.make", "A.Load", "A.Init"}));
    EXPECT_TRUE(OrphanPresent());
    EXPECT_EQ(VNSceneManager::currentSceneID, SceneID<SceneA>());
    EXPECT_EQ(VNSceneManager::previousSceneID, NoSceneID);
    EXPECT_EQ(VNSceneManager::nextSceneID, NoSceneID);

    ChangeScene<SceneB>();
    auto* handlerBefore = inputHandler.get();
    Switch();
    EXPECT_EQ(events, (Events{"A.Free", "A.Unload", "renderer.empty", "audio.stop", "A.destroy", "B.make", "B.Load",
                              "B.Init"}));
    EXPECT_NE(inputHandler.get(), handlerBefore); // a fresh default handler
    EXPECT_NE(dynamic_cast<VNDefaultInputHandler*>(inputHandler.get()), nullptr);
    // A's traces are gone: B's entity got id 0 again, B's collider is first.
    auto* b = static_cast<SceneB*>(VNSceneManager::currentScene.get());
    EXPECT_EQ(b->entity.id, 0u);
    EXPECT_EQ(GetComponentPool<VNTransformComponent>().Size(), 1u);
    EXPECT_EQ(collisionSystem.layerStart[collisionSystem.layerIndexByName["B"]], 0);
    EXPECT_TRUE(OrphanPresent()); // B's own
    EXPECT_EQ(VNSceneManager::previousSceneID, SceneID<SceneA>());
}

// What a left scene leaves behind (decoded pictures, its sounds) is freed
// once the next one is loaded; a restart loads nothing and frees nothing.
TEST_F(SceneManagerTest, TheLoadingHookWrapsLoadAndInitOfANewSceneOnly) {
    serviceHooks.sceneLoading = [](bool done) { events.push_back(done ? "loaded" : "loading"); };
    ChangeScene<SceneA>();
    Switch();
    EXPECT_EQ(events, (Events{"A.make", "loading", "A.Load", "A.Init", "loaded"}));
    ChangeScene<SceneB>();
    Switch();
    EXPECT_EQ(Events(events.end() - 4, events.end()), (Events{"loading", "B.Load", "B.Init", "loaded"}));
    VNSceneManager::previousSceneID = VNSceneManager::currentSceneID;
    ReturnToPreviousScene();
    Switch();
    EXPECT_EQ(events, (Events{"B.Free", "B.Init"}));
}

TEST_F(SceneManagerTest, LaterRequestWinsAndTheCurrentSceneIsIgnored) {
    ChangeScene<SceneA>();
    Switch();
    ChangeScene<SceneA>(); // already current
    EXPECT_FALSE(VNSceneManager::sceneChangePending);
    EXPECT_EQ(VNSceneManager::nextSceneFactory, &MakeScene<SceneA>);

    ChangeScene<SceneB>();
    ChangeScene<SceneC>();
    EXPECT_EQ(VNSceneManager::previousSceneFactory, &MakeScene<SceneB>); // the first request, not A
    Switch();
    EXPECT_EQ(events.back(), "C.Init");
    EXPECT_EQ(VNSceneManager::currentSceneID, SceneID<SceneC>());
    EXPECT_EQ(events.end(), std::find(events.begin(), events.end(), "B.make"));
}

TEST_F(SceneManagerTest, RestartKeepsTheSceneAndItsPools) {
    ChangeScene<SceneA>();
    Switch();
    VNScene* scene = VNSceneManager::currentScene.get();
    // Reached when the previous scene is the current one.
    VNSceneManager::previousSceneID = VNSceneManager::currentSceneID;
    ReturnToPreviousScene();
    Switch();
    EXPECT_EQ(events, (Events{"A.Free", "A.Init"}));
    EXPECT_EQ(VNSceneManager::currentScene.get(), scene);
    EXPECT_TRUE(OrphanPresent());
    EXPECT_EQ(VNSceneManager::nextSceneID, NoSceneID);

    // The finished restart must not turn the next request into a retry.
    ChangeScene<SceneB>();
    Switch();
    EXPECT_EQ(events.back(), "B.Init");
    EXPECT_EQ(VNSceneManager::currentSceneID, SceneID<SceneB>());
}

TEST_F(SceneManagerTest, RetryBuildsTheLostStageAfreshAndSwapsFactories) {
    ChangeScene<Stage>();
    Switch();
    const EntityID stageEntity = static_cast<Stage*>(VNSceneManager::currentScene.get())->entity.id;
    ChangeScene<Lose>();
    Switch();
    EXPECT_EQ(VNSceneManager::previousSceneFactory, &MakeScene<Stage>);
    EXPECT_EQ(VNSceneManager::nextSceneFactory, &MakeScene<Lose>);

    ReturnToPreviousScene();
    Switch();
    EXPECT_EQ(events, (Events{"L.Free", "L.Unload", "renderer.empty", "audio.stop", "L.destroy", "S.make", "S.Load",
                              "S.Init"}));
    EXPECT_EQ(VNSceneManager::currentSceneID, SceneID<Stage>());
    EXPECT_EQ(VNSceneManager::previousSceneID, SceneID<Lose>());
    EXPECT_EQ(VNSceneManager::nextSceneFactory, &MakeScene<Stage>);
    EXPECT_EQ(VNSceneManager::previousSceneFactory, &MakeScene<Lose>);
    EXPECT_FALSE(VNSceneManager::returnToPrevious);
    EXPECT_EQ(static_cast<Stage*>(VNSceneManager::currentScene.get())->entity.id, stageEntity);

    // Losing again and retrying again still lands on the stage.
    ChangeScene<Lose>();
    Switch();
    ReturnToPreviousScene();
    Switch();
    EXPECT_EQ(VNSceneManager::currentSceneID, SceneID<Stage>());
    EXPECT_EQ(events.back(), "S.Init");
}

TEST_F(SceneManagerTest, RequestAfterARetryInTheSameFrameWins) {
    ChangeScene<Stage>();
    Switch();
    ChangeScene<Lose>();
    Switch();
    ReturnToPreviousScene();
    ChangeScene<SceneA>(); // e.g. retry pressed, then "menu" in the same frame
    Switch();
    EXPECT_EQ(VNSceneManager::currentSceneID, SceneID<SceneA>());
    EXPECT_EQ(events.back(), "A.Init");
}

TEST_F(SceneManagerTest, FocusHandlerNeverOutlivesItsScene) {
    ChangeScene<SceneA>();
    Switch();
    ASSERT_TRUE(VNWindow::focusCallback);
    VNWindow::focusCallback(nullptr, 0);
    EXPECT_EQ(events.back(), "A.blur");
    VNSceneManager::DestroyCurrentScene();
    EXPECT_FALSE(VNWindow::focusCallback);
    EXPECT_EQ(VNSceneManager::currentScene, nullptr);
}

TEST_F(SceneManagerTest, MenuUnloadKeepsTheMusicPlaying) {
    events.clear();
    MenuSceneUnload();
    EXPECT_EQ(events, (Events{"renderer.empty"}));
    events.clear();
    CommonSceneUnload();
    EXPECT_EQ(events, (Events{"renderer.empty", "audio.stop"}));
}

TEST(SceneIdTest, IdsAreDistinctAndStable) {
    struct X : VNScene {
        void Load() override {}
        void Update(float) override {}
    };
    struct Y : VNScene {
        void Load() override {}
        void Update(float) override {}
    };
    EXPECT_NE(SceneID<X>(), SceneID<Y>());
    EXPECT_EQ(SceneID<X>(), SceneID<X>());
    EXPECT_NE(SceneID<X>(), NoSceneID);
}

} // namespace
} // namespace VOREN
