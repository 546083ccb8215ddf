// Stage key events.
#include "game/gameplay/game_scene_input_handler.hpp"

#include "engine/app/window.hpp"
#include "game/gameplay/player.hpp"
#include "game/gameplay/render_parts.hpp"

namespace DY {

DYGameSceneInputHandler::DYGameSceneInputHandler(DYPlayer* player_, bool* paused_)
    : DYActionInputHandler(DYInputScreen::Play), player(player_), paused(paused_) {}

void DYGameSceneInputHandler::OnAction(DYAction a, int action) {
    if (a == DYAction::Pause && action == GLFW_PRESS && paused != nullptr) *paused = !*paused;

    const bool isPaused = paused != nullptr && *paused;
    if (!isPaused && a == DYAction::SteerLeft) {
        // Repeats leave the exhaust as it is.
        if (player != nullptr && action == GLFW_PRESS) player->SetExhaustSignal(VOREN::EmitterIdle);
        if (player != nullptr && action == GLFW_RELEASE) player->SetExhaustSignal(VOREN::EmitEveryFrame);
    }
}

bool DYGameSceneInputHandler::OnRawKey(int key, int action) {
    if (key == GLFW_KEY_BACKSPACE && action == GLFW_PRESS && player != nullptr)
        player->invincible = !player->invincible;
    // F toggles fullscreen in play as on the other screens the how-to-play
    // page names it for; like there, the saved setting is left alone.
    if (key == GLFW_KEY_F && action == GLFW_PRESS) VOREN::VNWindow::SetFullscreen(!VOREN::VNWindow::fullscreen);
    return key == GLFW_KEY_BACKSPACE || key == GLFW_KEY_F;
}

} // namespace DY
