// DYGameScene2: stage 2. Four background layers, "Level02.json", its music
// started last in Load, on to stage 3 when won or while K is held.
#pragma once

#include "game/stages/stage_scene.hpp"

namespace DY {

class DYGameScene2 : public DYStageScene {
public:
    DYGameScene2();
};

} // namespace DY
