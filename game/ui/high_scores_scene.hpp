// The high-score screen, from the main menu: the ten best runs of one
// difficulty at a time (Left / Right change it), each with its place,
// initials, score, the stage reached and the date, over the menu's
// backdrop and music. Escape, Space or Enter go back to the menu.
#pragma once

#include <memory>

#include "engine/app/input.hpp"
#include "engine/app/scene.hpp"
#include "game/gameplay/difficulty.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBackgroundBatch;
class DYTextBatch;

class DYHighScoresInputHandler : public VOREN::VNInputHandler {
public:
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;
    int shift = 0;      // difficulty steps asked for since the last frame
    bool leave = false; // back to the menu
};

class DYHighScoresScene : public VOREN::VNScene {
public:
    void Load() override;
    void Update(float dt) override;
    void Unload() override; // the menu unload: the music plays on
    void OnWindowFocus(int focused);

    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    std::shared_ptr<DYTextBatch> textBatch;
    DYBackground backgrounds[3];
    std::shared_ptr<DYHighScoresInputHandler> keys;
    DYDifficulty shown = DYDifficulty::Normal;
};

} // namespace DY
