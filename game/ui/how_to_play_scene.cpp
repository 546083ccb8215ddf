// The how-to-play page.
#include "game/ui/how_to_play_scene.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {

void DYHowToPlayScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    pictureBatch = AddSceneRenderBatch<DYBackgroundBatch>(
        std::vector<std::string>{"resources/HowToPlay.png", "resources/HowToPlay_Score.png"}, false);
    picture.Transform().SetPosition(0.0f, 0.0f, 0.0f);
    picture.Transform().SetScale(3.6f, 2.1f);
    escapeInputHandler = std::make_shared<DYPageInputHandler>(std::vector<int>{GLFW_KEY_ESCAPE}, std::vector<int>{});
    inputHandler = escapeInputHandler;
}

void DYPageInputHandler::OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if (action == GLFW_PRESS) {
        if (key == GLFW_KEY_RIGHT || key == GLFW_KEY_SPACE || key == GLFW_KEY_ENTER) ++turn;
        if (key == GLFW_KEY_LEFT) --turn;
    }
    DYSkipInputHandler::OnKey(window, key, scancode, action, mods);
}

void DYHowToPlayScene::Update(float) {
    page = std::clamp(page + escapeInputHandler->turn, 0, kPageCount - 1);
    escapeInputHandler->turn = 0;
    picture.Sprite().textureIndex = static_cast<float>(page);
    // Held now, or pressed and released since the last frame.
    if (escapeInputHandler->TakePress() || IsKeyDown(GLFW_KEY_ESCAPE)) ChangeScene<DYMainMenuScene>();
}

void DYHowToPlayScene::Unload() { MenuSceneUnload(); }

void DYHowToPlayScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

} // namespace DY
