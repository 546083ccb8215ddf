// The how-to-play page.
#include "game/ui/how_to_play_scene.hpp"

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
    pictureBatch = AddSceneRenderBatch<DYBackgroundBatch>(std::vector<std::string>{"resources/HowToPlay.png"}, false);
    picture.Transform().SetPosition(0.0f, 0.0f, 0.0f);
    picture.Transform().SetScale(3.6f, 2.1f);
    DYActionState back;
    back.Set(DYAction::Back);
    escapeInputHandler = std::make_shared<DYSkipInputHandler>(std::vector<int>{GLFW_KEY_ESCAPE}, std::vector<int>{}, back);
    inputHandler = escapeInputHandler;
}

void DYHowToPlayScene::Update(float) {
    // Held now, or pressed and released since the last frame.
    if (escapeInputHandler->TakePress() || AnyHeld({GLFW_KEY_ESCAPE}, {}, escapeInputHandler->actions)) ChangeScene<DYMainMenuScene>();
}

void DYHowToPlayScene::Unload() { MenuSceneUnload(); }

void DYHowToPlayScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

} // namespace DY
