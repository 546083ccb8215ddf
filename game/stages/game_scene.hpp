// DYGameScene: stage 1. Sky and two layers of hills, "Level01.json", on to
// stage 2 when won or while L is held.
#pragma once

#include "game/stages/stage_scene.hpp"

namespace DY {

class DYGameScene : public DYStageScene {
public:
    DYGameScene();

protected:
    void RequestSuccessor() override;
};

} // namespace DY
