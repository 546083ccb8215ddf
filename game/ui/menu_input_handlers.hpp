// The two handlers that operate menu groups, on the menu actions of keys and
// of the playing pad (action_input.hpp). Both act on presses only: a held
// key's repeats and its release never move the selection or change a value.
// Mouse and scroll events are ignored (the base's empty operations).
#pragma once

#include <cstdint>
#include <vector>

#include "game/gameplay/action_input.hpp"
#include "game/ui/menu_group.hpp"

namespace DY {

// Buttons only (groups without sliders). Previous / next item are Steer up /
// down, or left / right when horizontal, wrapping at both ends; Confirm
// (Enter, Space) activates the selected button; Back (Escape) toggles
// *escapeToggle when given, and so do Pause's key and pad button, so that
// what paused the game also resumes it; without one, Back selects and
// activates the back button (No in a prompt, Exit in the main menu) when
// the menu has one.
class DYMenuInputHandler : public DYActionInputHandler {
public:
    static constexpr int kNoBackButton = -1;

    DYMenuInputHandler(DYMenuGroup* group, bool horizontal, bool* escapeToggle = nullptr,
                       int backButton = kNoBackButton)
        : DYActionInputHandler(DYInputScreen::Menu),
          group(group),
          horizontal(horizontal),
          escapeToggle(escapeToggle),
          backButton(backButton) {}
    void OnAction(DYAction action, int glfwAction) override;
    void OnGamepadButton(int button, int action) override;
    bool OnRawKey(int key, int glfwAction) override;

    DYMenuGroup* group = nullptr; // not owned
    bool horizontal = false;
    bool* escapeToggle = nullptr;   // may be null
    int backButton = kNoBackButton; // button index Back activates
};

// Sliders, the last of which is an on/off switch, then a row of buttons.
// Down walks the column (wrapping before the last button, which only Right
// reaches), Up climbs it (from the button row to the switch, from the first
// slider to the last button), Left / Right move a volume slider by 0.1 or
// along the button row, Confirm (Enter, Space) flips the switch or activates
// a button, Back selects and activates the leave button (the last of the
// row, before the extra buttons). Every value change sets
// *changed. The last extraButtons buttons stand to the right of the row and
// are reached only by Right: the column's moves are the row's without them.
//
// kinds, when given, says what each slider is instead: a volume, a switch,
// or a choice that Left / Right step by 1 between its slider's min and max.
enum class DYOptionKind : std::uint8_t { Volume, Switch, Choice };

class DYOptionsInputHandler : public DYActionInputHandler {
public:
    DYOptionsInputHandler(DYMenuGroup* group, bool* changed)
        : DYActionInputHandler(DYInputScreen::Menu), group(group), changed(changed) {}
    void OnAction(DYAction action, int glfwAction) override;
    bool OnRawKey(int key, int glfwAction) override;

    DYMenuGroup* group = nullptr; // not owned
    bool* changed = nullptr;
    std::uint16_t extraButtons = 0;
    std::vector<DYOptionKind> kinds; // empty: volumes, then the switch last
};

} // namespace DY
