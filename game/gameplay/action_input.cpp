// Keys and pad buttons to actions.
#include "game/gameplay/action_input.hpp"

#include "engine/app/gamepad.hpp"

using namespace VOREN;

namespace DY {
namespace {

// Play and menu actions can share a key or button, so this filter keeps one press from also
// setting the other screen's actions.
bool OnScreen(DYAction a, DYInputScreen screen) {
    return screen == DYInputScreen::Menu ? IsMenuAction(a) : IsPlayAction(a);
}

// The stick's direction buttons and the steering they stand for.
constexpr DYAction kStickSteer[4] = {DYAction::SteerUp, DYAction::SteerRight, DYAction::SteerDown, DYAction::SteerLeft};

// Call this after the bindings have filled out, because out.Any() is how it learns that a menu
// action already claims the key. With Enter bound to Back, out holds Back and Confirm is not
// added.
void AddFixedKey(DYActionState& out, int key, DYInputScreen screen) {
    if (key == GLFW_KEY_ESCAPE) out.Set(screen == DYInputScreen::Play ? DYAction::Pause : DYAction::Back);
    if (screen != DYInputScreen::Menu || out.Any()) return;
    switch (key) {
    case GLFW_KEY_UP: out.Set(DYAction::SteerUp); break;
    case GLFW_KEY_DOWN: out.Set(DYAction::SteerDown); break;
    case GLFW_KEY_LEFT: out.Set(DYAction::SteerLeft); break;
    case GLFW_KEY_RIGHT: out.Set(DYAction::SteerRight); break;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_SPACE: out.Set(DYAction::Confirm); break;
    default: break;
    }
}

} // namespace

DYActionState KeyActions(int key, DYInputScreen screen, const DYBindings& bindings) {
    DYActionState out;
    for (const DYAction a : kAllActions)
        if (OnScreen(a, screen) && bindings[a].key == key) out.Set(a);
    AddFixedKey(out, key, screen);
    return out;
}

DYActionState PadButtonActions(int button, DYInputScreen screen, const DYBindings& bindings) {
    DYActionState out;
    for (const DYAction a : kAllActions)
        if (OnScreen(a, screen) && bindings[a].padButton == button) out.Set(a);
    // The range test guards the array index. The table needs the stick codes to run up, right,
    // down, left without gaps: kStickUp + 1 gives SteerRight.
    if (button >= kStickUp && button <= kStickLeft) out.Set(kStickSteer[button - kStickUp]);
    return out;
}

// Polls the device state instead of mapping one event, so several actions can be set at once. Of
// the fixed keys only Escape is added here; the menu arrows, Enter and Space come only through
// KeyActions.
DYActionState HeldActions(DYInputScreen screen, const DYBindings& bindings) {
    DYActionState out;
    for (const DYAction a : kAllActions) {
        if (!OnScreen(a, screen)) continue;
        if (IsKeyDown(bindings[a].key) || IsPadButtonDown(bindings[a].padButton)) out.Set(a);
    }
    for (int d = 0; d < 4; ++d)
        if (IsPadButtonDown(kStickUp + d)) out.Set(kStickSteer[d]);
    if (IsKeyDown(GLFW_KEY_ESCAPE)) out.Set(screen == DYInputScreen::Play ? DYAction::Pause : DYAction::Back);
    return out;
}

// The action set is worked out before the first OnAction call, so a handler that changes bindings
// or screen does not alter the rest of this event.
void DYActionInputHandler::OnKey(GLFWwindow*, int key, int, int action, int) {
    if (OnRawKey(key, action)) return;
    const DYActionState actions = KeyActions(key, screen);
    for (const DYAction a : kAllActions)
        if (actions.Has(a)) OnAction(a, action);
}

void DYActionInputHandler::OnGamepadButton(int button, int action) {
    const DYActionState actions = PadButtonActions(button, screen);
    for (const DYAction a : kAllActions)
        if (actions.Has(a)) OnAction(a, action);
}

} // namespace DY
