// The stage side of pausing, shared by the stages and cutscenes: the focus
// handler and the state every scene is left in.
#include "game/stages/play_scene.hpp"

#include "engine/app/clock.hpp"
#include "engine/audio/audio_system.hpp"

using namespace VOREN;

namespace DY {

void DYPlayScene::OnWindowFocus(int focused) {
    if (focused == 0) {
        pause.paused = true;
        audioSystem.SetPaused(true);
    } else {
        audioSystem.SetPaused(false);
    }
}

void DYPlayScene::Free() {
    audioSystem.SetLowPassGain(1.0f);
    gamePaused = false;
    SetDeltaTimeFunction(&ClampedDeltaTime);
}

} // namespace DY
