// The whole run with the real window and the real engine systems: start-up,
// a few frames, the quit flag, and shutdown in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/clock.hpp"
#include "engine/app/window.hpp"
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

} // namespace
} // namespace VOREN
