// The one place that turns keys and gamepad buttons into actions.
//
// Play polls what is held each frame (HeldActions); menus and the stage's
// pause react to presses, which reach a DYActionInputHandler as OnAction
// calls, from a key or from the playing pad alike. Both go through the live
// binding table; on top of it come a few fixed inputs that a rebinding can
// never take away:
//   - the left stick steers and moves menu selections, like the d-pad;
//   - Escape always pauses in play and goes back in menus;
//   - in menus, a key that no menu action is bound to keeps the menus' own
//     meaning: the arrows move, Enter and Space choose.
#pragma once

#include "engine/app/input.hpp"
#include "game/data/controls.hpp"

namespace DY {

// Which actions a key or button can stand for: play's, or the menus'.
enum class DYInputScreen { Play, Menu };

// The actions held this frame on keyboard and playing pad.
DYActionState HeldActions(DYInputScreen screen, const DYBindings& bindings = LiveBindings());

// The actions one key or pad button (gamepad.hpp numbering) stands for.
DYActionState KeyActions(int key, DYInputScreen screen, const DYBindings& bindings = LiveBindings());
DYActionState PadButtonActions(int button, DYInputScreen screen, const DYBindings& bindings = LiveBindings());

// A handler that hears actions. OnKey and OnGamepadButton map the event and
// call OnAction once per action it stands for, with GLFW's press, repeat or
// release; OnRawKey sees every key first and may take it (return true).
class DYActionInputHandler : public VOREN::VNInputHandler {
public:
    explicit DYActionInputHandler(DYInputScreen screen) : screen(screen) {}

    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;
    void OnGamepadButton(int button, int action) override;

    virtual void OnAction(DYAction action, int glfwAction) { (void)action, (void)glfwAction; }
    virtual bool OnRawKey(int key, int glfwAction) { return (void)key, (void)glfwAction, false; }

    DYInputScreen screen;
};

} // namespace DY
