// The stage side of pausing, shared by the stages and cutscenes: the focus
// handler, the call of the pause step while paused, and the restore of the
// running state in every frame that is not paused.
#include "game/stages/play_scene.hpp"

#include "engine/app/clock.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/ui/pause_update.hpp"

using namespace VOREN;

namespace DY {

void DYPlayScene::OnWindowFocus(int focused) {
    if (focused == 0) {
        paused = true;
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

void DYPlayScene::PauseOrRestore() {
    if (paused) PauseUpdate(*this);
    else RestoreRunningState(*this);
}

} // namespace DY
