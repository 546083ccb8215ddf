// Gamepads: the one place the program reads GLFW's gamepad state, the choice
// of the pad that plays, its button events and the controller database.
//
// Every frame, after the window's events, PollGamepads reads all sixteen
// joystick slots. The pad that plays is the first one to press a button and
// stays so until it is unplugged. Its button changes go to the current input
// handler's OnGamepadButton, one press or release per change, and a pad
// plugged in or pulled out calls VNGamepadInput::connectionCallback.
//
// The left stick counts as four more buttons (kStickUp … kStickLeft) past
// GLFW's fifteen, pushed once it leaves the dead zone; a diagonal push holds
// two of them. So menus move with it like with the d-pad, and play reads it
// through the same held test.
//
// Tests fill the state instead of GLFW, as with the polled keys:
//     VNGamepadSlots pads;
//     SetGamepadOverride(&pads);
//     pads[0].connected = true; pads[0].buttons[GLFW_GAMEPAD_BUTTON_A] = true;
//     PollGamepads();               // pad 0 now plays; OnGamepadButton(A, press)
//     SetGamepadOverride(nullptr);  // back to GLFW
#pragma once

#include <array>
#include <functional>
#include <string>

// Key and button codes only: GL's own header stays out.
#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>

#include "engine/app/scene_callbacks.hpp"

namespace VOREN {

inline constexpr int kStickUp = GLFW_GAMEPAD_BUTTON_LAST + 1;
inline constexpr int kStickRight = kStickUp + 1;
inline constexpr int kStickDown = kStickUp + 2;
inline constexpr int kStickLeft = kStickUp + 3;
inline constexpr int kPadButtonCount = kStickLeft + 1;

// Distance from the centre below which the left stick reads as released.
inline constexpr float kStickDeadZone = 0.3f;

// What one joystick slot reports: GLFW's gamepad buttons and axes.
struct VNGamepadState {
    bool connected = false;
    std::array<bool, GLFW_GAMEPAD_BUTTON_LAST + 1> buttons{};
    std::array<float, GLFW_GAMEPAD_AXIS_LAST + 1> axes{};
};
using VNGamepadSlots = std::array<VNGamepadState, GLFW_JOYSTICK_LAST + 1>;

// The four stick buttons a stick position holds: outside the dead zone, a
// direction is held when it lies within 67.5 degrees of the push, so the
// stick steers in eight directions. Index 0 is up, then right, down, left.
// GLFW's y axis points down.
std::array<bool, 4> StickButtons(float x, float y);

class VNGamepadInput {
public:
    // The pad that plays (-1: none yet) and its buttons as last polled,
    // GLFW's fifteen then the four stick buttons.
    static int activePad;
    static std::array<bool, kPadButtonCount> held;
    // Called with the slot and whether it is now connected (the scene's
    // handler, VNSceneCallbacks::gamepadConnection).
    static inline std::function<void(int jid, bool connected)>& connectionCallback =
        VNSceneCallbacks::gamepadConnection;
    // The pads as last polled.
    static VNGamepadSlots last;

    // No pad, nothing held (start-up, and between tests).
    static void Reset();
};

// Reads every slot and dispatches what changed; see above.
void PollGamepads();

// True while the playing pad holds the button (0 … kPadButtonCount - 1).
bool IsPadButtonDown(int button);

// Answer PollGamepads from state instead of GLFW (tests); nullptr reads GLFW
// again. The state is not copied: keep it alive.
void SetGamepadOverride(const VNGamepadSlots* state);

// Adds the SDL-format mappings in the file to GLFW's own database. A missing
// file is no error (returns false quietly); lines GLFW rejects (it keeps the
// others) give one line naming the file. Returns whether GLFW read the file.
bool LoadGamepadMappings(const std::string& path);

} // namespace VOREN
