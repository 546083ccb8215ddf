// Holds keys and mouse buttons down for code that polls them, without a
// window: while one of these lives, IsKeyDown / IsMouseButtonDown read it.
#pragma once

#include "engine/app/input.hpp"

namespace VOREN::testing {

class ScopedPolledInput {
public:
    ScopedPolledInput() { SetPolledInputOverride(&state); }
    ~ScopedPolledInput() { SetPolledInputOverride(nullptr); }
    ScopedPolledInput(const ScopedPolledInput&) = delete;
    ScopedPolledInput& operator=(const ScopedPolledInput&) = delete;

    void Press(int key) { state.keys.at(key) = true; }
    void Release(int key) { state.keys.at(key) = false; }
    void PressButton(int button) { state.buttons.at(button) = true; }
    void ReleaseButton(int button) { state.buttons.at(button) = false; }
    void ReleaseAll() { state = {}; }

    VNPolledInput state;
};

} // namespace VOREN::testing
