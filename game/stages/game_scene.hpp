// DYGameScene: stage 1. Sky and two layers of hills, "Level01.json", on to
// stage 2 when won or while L is held. Stages 2 and 3 have headers of their
// own, included here so that one include names all three stages.
#pragma once

#include "game/stages/game_scene2.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/stages/stage_scene.hpp"

namespace DY {

class DYGameScene : public DYStageScene {
public:
    DYGameScene();
};

} // namespace DY
