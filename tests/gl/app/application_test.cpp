// The whole run with the real window and the real engine systems: start-up,
// a few frames, the quit flag, and shutdown in order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "support/engine_state.hpp"

namespace VOREN {
namespace {

std::vector<std::string> log;
int frames = 0;

class QuitAfterThreeFrames : public VNScene {
public:
    ~QuitAfterThreeFrames() override { log.push_back("destroy"); }
    void Load() override { log.push_back("Load"); }
    void Init() override { log.push_back("Init"); }
    void Update(float dt) override {
        EXPECT_GE(dt, 0.0f);
        EXPECT_LE(dt, kMaxTimeStep);
        if (++frames == 3) quitRequested = true;
    }
    void Free() override { log.push_back("Free"); }
    void Unload() override {
        log.push_back("Unload");
        VNScene::Unload();
    }
};

TEST(ApplicationTest, RunsFramesUntilQuitThenShutsDownInOrder) {
    testing::ResetEngineState();
    ASSERT_TRUE(StartUp(&ChangeScene<QuitAfterThreeFrames>));
    EXPECT_NE(VNWindow::window, nullptr);
    EXPECT_TRUE(log.empty()); // the first scene is made by the first frame
    MainLoop();
    EXPECT_EQ(frames, 3);
    EXPECT_GE(gameTime, 0.0f);
    Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"Load", "Init", "Free", "Unload", "destroy"}));
    EXPECT_EQ(VNWindow::window, nullptr);
    testing::ResetEngineState();
}

// What each step of start-up and shutdown finds already there or gone.
std::vector<std::string> order;
void (*realEmptyImageCache)() = nullptr;

std::string Up() {
    return std::string(audioSystem.masterGroup ? "audio up" : "audio down") +
           (VNSceneManager::currentScene ? ", scene" : ", no scene") + (VNWindow::window ? ", window" : ", no window");
}

void RecordImageCache() {
    order.push_back("image cache: " + Up());
    if (realEmptyImageCache) realEmptyImageCache();
}

// Ends the run from inside its Load, as a stage does with a level it cannot
// play.
class QuitWithAFailureOnLoad : public VNScene {
public:
    void Load() override {
        order.push_back("Load: " + Up());
        // Start-up has filled the hooks by now: watch the image cache's.
        realEmptyImageCache = serviceHooks.emptyImageCache;
        serviceHooks.emptyImageCache = &RecordImageCache;
        RequestQuit(3);
    }
    void Update(float) override { order.push_back("Update"); }
    void Unload() override {
        order.push_back("Unload: " + Up());
        VNScene::Unload();
    }
};

// The engine starts once per process, so the run goes in a process of its
// own (the death-test child, started afresh): it prints the order it saw on
// standard error and ends with the status RunApplication returned.
TEST(ApplicationTest, StartsAudioBeforeTheSceneAndShutsDownAudioSceneImagesThenTheWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::ResetEngineState();
            order.clear();
            const int status = RunApplication(&ChangeScene<QuitWithAFailureOnLoad>);
            order.push_back("after: " + Up());
            for (const std::string& line : order) std::fprintf(stderr, "%s\n", line.c_str());
            std::exit(status);
        },
        ::testing::ExitedWithCode(3),
        "Load: audio up, scene, window\n"
        "Update\n" // the frame that loaded the scene runs to its end
        "Unload: audio down, scene, window\n"
        "image cache: audio down, no scene, window\n"
        "after: audio down, no scene, no window\n");
}

} // namespace
} // namespace VOREN
