// The stage's input events during play (the player's steering and firing are
// polled, see DYPlayer): Pause pauses, Steer left held puts the exhaust out
// while the ship backs up, Backspace toggles invincibility, F fullscreen.
#pragma once

#include "game/gameplay/action_input.hpp"

namespace DY {

class DYPlayer;

class DYGameSceneInputHandler : public DYActionInputHandler {
public:
    DYGameSceneInputHandler(DYPlayer* player, bool* paused);

    void OnAction(DYAction action, int glfwAction) override;
    bool OnRawKey(int key, int glfwAction) override;

    DYPlayer* player;
    bool* paused;
};

} // namespace DY
