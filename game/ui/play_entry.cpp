// The Play button's target: stage 1.
#include "game/ui/play_entry.hpp"

#include "engine/app/scene_manager.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene2.hpp"
#include "game/stages/game_scene3.hpp"

namespace DY {

// Requests the same scene as RequestStage(1), but has no failing case.
bool RequestFirstStage() {
    VOREN::ChangeScene<DYGameScene>();
    return true;
}

// A number outside 1 to 3, such as 0 or 4, requests no scene change, so the current scene stays.
bool RequestStage(int stage) {
    switch (stage) {
    case 1: VOREN::ChangeScene<DYGameScene>(); return true;
    case 2: VOREN::ChangeScene<DYGameScene2>(); return true;
    case 3: VOREN::ChangeScene<DYGameScene3>(); return true;
    default: return false;
    }
}

} // namespace DY
