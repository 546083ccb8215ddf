// The Play button's target: stage 1.
#include "game/ui/play_entry.hpp"

#include "engine/app/scene_manager.hpp"
#include "game/stages/game_scene.hpp"

namespace DY {

bool RequestFirstStage() {
    VOREN::ChangeScene<DYGameScene>();
    return true;
}

} // namespace DY
