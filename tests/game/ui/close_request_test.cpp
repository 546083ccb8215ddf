// The window's close button in every kind of scene, through the engine's
// close path: the main menu asks and a second request quits, play pauses,
// every other screen goes to the main menu's exit prompt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/window.hpp"
#include "game/stages/game_scene.hpp"
#include "game/ui/close_request.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/ui/how_to_play_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/splash_scene.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

using VOREN::inputHandler;
using VOREN::quitRequested;

class CloseRequestTest : public DYTest::DYUITest {
protected:
    void SetUp() override {
        DYUITest::SetUp();
        InstallCloseRequestHandler();
    }
    void TearDown() override {
        VOREN::VNWindow::closeRequestHandler = nullptr;
        DYMainMenuScene::openExitPromptOnArrival = false;
        DYUITest::TearDown();
    }
    // The close button, as the window system delivers it.
    void Close() {
        testing::internal::CaptureStdout();
        VOREN::VNWindow::RequestClose();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Closing Window...\n");
    }
    static void ExpectPromptOpen(const DYMainMenuScene& menu) {
        EXPECT_TRUE(menu.ExitPromptOpen());
        EXPECT_FALSE(menu.mainMenu->active);
        EXPECT_TRUE(menu.confirmExitLabel.Renderable().active);
        EXPECT_EQ(inputHandler, menu.confirmInputHandler);
        EXPECT_EQ(menu.confirmMenu->SelectedIndex(), 1) << "No is the choice under the cursor";
    }
};

TEST_F(CloseRequestTest, MainMenuAsksFirstAndASecondRequestQuits) {
    DYMainMenuScene& menu = Enter<DYMainMenuScene>();
    frames->Frames(30); // mid-arrival
    Close();
    ExpectPromptOpen(menu);
    frames->Frames(2);
    EXPECT_FALSE(quitRequested);

    // No closes the prompt; the next request asks again rather than quitting.
    frames->Tap(GLFW_KEY_SPACE);
    frames->Frames(2);
    ASSERT_FALSE(menu.ExitPromptOpen());
    Close();
    ExpectPromptOpen(menu);
    EXPECT_FALSE(quitRequested);
    Close();
    EXPECT_TRUE(quitRequested);
}

TEST_F(CloseRequestTest, OtherScreensGoToTheMainMenusExitPrompt) {
    struct Case {
        const char* scene;
        std::function<void()> enter;
    };
    const std::vector<Case> cases = {
        {"splash", [this] { Enter<DYSplashScene>(); }},
        {"how to play", [this] { Enter<DYHowToPlayScene>(); }},
        {"options", [this] { Enter<DYOptionsMenuScene>(); }},
        {"credits", [this] { Enter<DYCreditsScene>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        c.enter();
        frames->Frames(2);
        Close();
        EXPECT_TRUE(Requested<DYMainMenuScene>());
        EXPECT_FALSE(quitRequested);
        frames->Frame();
        DYMainMenuScene* menu = Current<DYMainMenuScene>();
        ASSERT_NE(menu, nullptr);
        ExpectPromptOpen(*menu);
        EXPECT_FALSE(DYMainMenuScene::openExitPromptOnArrival) << "a later visit arrives without the prompt";
        Close();
        EXPECT_TRUE(quitRequested);
        quitRequested = false;
    }
    // The flag was used up: the menu entered the ordinary way has no prompt.
    Enter<DYHowToPlayScene>();
    EXPECT_FALSE(Enter<DYMainMenuScene>().ExitPromptOpen());
}

TEST_F(CloseRequestTest, PlayPausesAndStaysPaused) {
    DYGameScene& stage = Enter<DYGameScene>();
    frames->Frames(3);
    ASSERT_FALSE(stage.pause.paused);
    Close();
    frames->Frames(2);
    EXPECT_TRUE(stage.pause.paused);
    EXPECT_TRUE(stage.pause.menu->active) << "the pause menu is up";
    EXPECT_EQ(inputHandler, stage.pause.pauseInputHandler);

    Close();
    frames->Frames(2);
    EXPECT_TRUE(stage.pause.paused);
    EXPECT_FALSE(VOREN::VNSceneManager::sceneChangePending) << "a request while paused leaves the run alone";
    EXPECT_FALSE(quitRequested);
}

} // namespace
} // namespace DY
