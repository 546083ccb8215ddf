// The three stage scenes (stage 3 in game_scene3.hpp, included here, so one
// include names them all):
//   DYGameScene  - stage 1: sky and two layers of hills, "Level01.json", on to
//                  stage 2 when won or while L is held;
//   DYGameScene2 - stage 2: four background layers, "Level02.json", its music
//                  started last in Load, on to stage 3 when won or while K is
//                  held.
#pragma once

#include "game/stages/game_scene3.hpp"
#include "game/stages/stage_scene.hpp"

namespace DY {

class DYGameScene : public DYStageScene {
public:
    DYGameScene();

protected:
    void RequestSuccessor() override;
};

class DYGameScene2 : public DYStageScene {
public:
    DYGameScene2();

protected:
    void RequestSuccessor() override;
};

} // namespace DY
