// Input: the handler interface the four GLFW input callbacks forward to, the
// engine's default handler, and the polled key and mouse-button state.
//
// Polling: scenes and the player read held keys through IsKeyDown /
// IsMouseButtonDown, which ask GLFW about VNWindow::window. Tests drive them
// without a window through SetPolledInputOverride:
//     VNPolledInput keys;
//     SetPolledInputOverride(&keys);
//     keys.keys[GLFW_KEY_SPACE] = true;   // IsKeyDown(GLFW_KEY_SPACE) is true
//     SetPolledInputOverride(nullptr);    // back to GLFW
#pragma once

#include <array>
#include <memory>
#include <string>

// Key and button codes only: GL's own header stays out.
#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>

namespace VOREN {

class VNInputHandler {
public:
    virtual ~VNInputHandler() = default;
    // action: 0 release, 1 press, 2 repeat.
    virtual void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
        (void)window, (void)key, (void)scancode, (void)action, (void)mods;
    }
    virtual void OnCursorPos(GLFWwindow* window, double x, double y) { (void)window, (void)x, (void)y; }
    virtual void OnMouseButton(GLFWwindow* window, int button, int action, int mods) {
        (void)window, (void)button, (void)action, (void)mods;
    }
    virtual void OnScroll(GLFWwindow* window, double xOffset, double yOffset) {
        (void)window, (void)xOffset, (void)yOffset;
    }
    // The playing pad's buttons (gamepad.hpp): GLFW's gamepad numbering, then
    // the left stick's four directions. action: 0 release, 1 press.
    virtual void OnGamepadButton(int button, int action) { (void)button, (void)action; }
};

// Current wherever a scene has not installed its own: F (pressed, not held)
// toggles fullscreen.
class VNDefaultInputHandler : public VNInputHandler {
public:
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;
};

// Never empty: a default handler is in place before main runs.
extern std::shared_ptr<VNInputHandler> inputHandler;

// A fresh default handler becomes current; every scene's Unload calls it.
void SetDefaultInputHandler();

// The GLFW callbacks: each hands its arguments unchanged to the current
// handler, which is kept alive for the call even if it replaces itself.
void DispatchKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void DispatchCursorPos(GLFWwindow* window, double x, double y);
void DispatchMouseButton(GLFWwindow* window, int button, int action, int mods);
void DispatchScroll(GLFWwindow* window, double xOffset, double yOffset);
void InstallInputCallbacks(GLFWwindow* window);

// Held state of the keys and mouse buttons, GLFW numbering.
struct VNPolledInput {
    std::array<bool, GLFW_KEY_LAST + 1> keys{};
    std::array<bool, GLFW_MOUSE_BUTTON_LAST + 1> buttons{};
};

// True while the key / button is held. Out-of-range numbers and a missing
// window read as released.
bool IsKeyDown(int key);
bool IsMouseButtonDown(int button);

// Answer the two functions above from state instead of GLFW (tests);
// nullptr reads GLFW again. The state is not copied: keep it alive.
void SetPolledInputOverride(const VNPolledInput* state);

// When set, sees every key event before the current handler does, and every
// change of window focus as key kFocusEvent (action 1 focused, 0 lost) and
// of the pads as kPadConnectionEvent: what
// a replay's recording notes of the frame's events.
inline constexpr int kFocusEvent = -1;
// A pad plugged in (action 1) or pulled out (0), seen the same way.
inline constexpr int kPadConnectionEvent = -2;
extern void (*inputEventObserver)(int key, int action);

// When set, decides whether a real event reaches the game at all: keys (and
// focus and pad changes, as above; pad buttons as key kPadButtonEvent).
// Watching a replay, only the replay's own events play.
inline constexpr int kPadButtonEvent = -3;
extern bool (*inputEventGate)(int key, int action);

// The layout's name of a printable key (glfwGetKeyName: "a" on a QWERTY
// board is "q" on an AZERTY one), or empty when GLFW has none for it or no
// window is open.
std::string LayoutKeyName(int key);

} // namespace VOREN
