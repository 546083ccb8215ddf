// The stage's key events during play (the player's steering and firing are
// polled, see DYPlayer): Escape pauses, Left held puts the exhaust out while
// the ship backs up, Backspace toggles invincibility.
#pragma once

#include "engine/app/input.hpp"

namespace DY {

class DYPlayer;

class DYGameSceneInputHandler : public VOREN::VNInputHandler {
public:
    DYGameSceneInputHandler(DYPlayer* player, bool* paused);

    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;

    DYPlayer* player;
    bool* paused;
};

} // namespace DY
