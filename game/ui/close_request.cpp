// The close request, scene by scene.
#include "game/ui/close_request.hpp"

#include "engine/app/clock.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/stages/play_scene.hpp"
#include "game/stages/replay_session.hpp"
#include "game/ui/main_menu_scene.hpp"

using namespace VOREN;

namespace DY {

void HandleCloseRequest() {
    VNScene* scene = VNSceneManager::currentScene.get();
    if (auto* menu = dynamic_cast<DYMainMenuScene*>(scene); menu != nullptr) {
        if (menu->ExitPromptOpen()) quitRequested = true;
        else menu->OpenExitPrompt();
        return;
    }
    if (ReplayWatching()) {
        // The replay's stage is the recording's: the watcher's pause holds it.
        PauseReplayWatch();
        return;
    }
    if (auto* play = dynamic_cast<DYPlayScene*>(scene); play != nullptr) {
        // Paused already: the pause menu stays as it is (leaving a run is
        // the player's choice from that menu).
        play->pause.paused = true;
        return;
    }
    // The splash, how-to-play, options, credits and lose screens.
    SceneFlow::ToMainMenuAskingToExit();
}

void InstallCloseRequestHandler() { VNWindow::closeRequestHandler = &HandleCloseRequest; }

} // namespace DY
