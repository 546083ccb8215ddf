// The two keyboard handlers that operate menu groups. Both act on presses
// only: a held key's repeats and its release never move the selection or
// change a value. Mouse and scroll events are ignored (the base's empty
// operations).
#pragma once

#include "engine/app/input.hpp"
#include "game/ui/menu_group.hpp"

namespace DY {

// Buttons only (groups without sliders). Previous / next item are Up / Down,
// or Left / Right when horizontal, wrapping at both ends; Space or Enter
// activates the selected button. Escape goes back: it toggles *escapeToggle
// when given, otherwise it selects and activates the back button (No in a
// prompt, Exit in the main menu) when the menu has one.
class DYMenuInputHandler : public VOREN::VNInputHandler {
public:
    static constexpr int kNoBackButton = -1;

    DYMenuInputHandler(DYMenuGroup* group, bool horizontal, bool* escapeToggle = nullptr,
                       int backButton = kNoBackButton)
        : group(group), horizontal(horizontal), escapeToggle(escapeToggle), backButton(backButton) {}
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;

    DYMenuGroup* group = nullptr; // not owned
    bool horizontal = false;
    bool* escapeToggle = nullptr; // may be null
    int backButton = kNoBackButton; // button index Escape activates
};

// Sliders, the last of which is an on/off switch, then a row of buttons.
// Down walks the column (wrapping before the last button, which only Right
// reaches), Up climbs it (from the button row to the switch, from the first
// slider to the last button), Left / Right move a volume slider by 0.1 or
// along the button row, Space or Enter flips the switch or activates a
// button, Escape selects and activates the back button (the last one). Every
// value change sets *changed.
class DYOptionsInputHandler : public VOREN::VNInputHandler {
public:
    DYOptionsInputHandler(DYMenuGroup* group, bool* changed) : group(group), changed(changed) {}
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;

    DYMenuGroup* group = nullptr; // not owned
    bool* changed = nullptr;
};

} // namespace DY
