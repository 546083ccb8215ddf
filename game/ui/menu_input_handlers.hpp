// The two keyboard handlers that operate menu groups. Both act on presses
// only: a held key's repeats and its release never move the selection or
// change a value. Mouse and scroll events are ignored (the base's empty
// operations).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/input.hpp"
#include "game/ui/menu_group.hpp"

namespace DY {

// Buttons only (groups without sliders). Previous / next item are Up / Down,
// or Left / Right when horizontal, wrapping at both ends; Space or Enter
// activates the selected button; Escape toggles *escapeToggle when given.
class DYMenuInputHandler : public VOREN::VNInputHandler {
public:
    DYMenuInputHandler(DYMenuGroup* group, bool horizontal, bool* escapeToggle = nullptr)
        : group(group), horizontal(horizontal), escapeToggle(escapeToggle) {}
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;

    DYMenuGroup* group = nullptr; // not owned
    bool horizontal = false;
    bool* escapeToggle = nullptr; // may be null
};

// Sliders, the last of which is an on/off switch, then a row of buttons.
// Down walks the column (wrapping before the last button, which only Right
// reaches), Up climbs it (from the button row to the switch, from the first
// slider to the last button), Left / Right move a volume slider by 0.1 or
// along the button row, Space flips the switch or activates a button. Every
// value change sets *changed.
//
// kinds, when given, says what each slider is instead: a volume, a switch,
// or a choice that Left / Right step by 1 between its slider's min and max.
enum class DYOptionKind : std::uint8_t { Volume, Switch, Choice };

class DYOptionsInputHandler : public VOREN::VNInputHandler {
public:
    DYOptionsInputHandler(DYMenuGroup* group, bool* changed) : group(group), changed(changed) {}
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;

    DYMenuGroup* group = nullptr; // not owned
    bool* changed = nullptr;
    std::vector<DYOptionKind> kinds; // empty: volumes, then the switch last
};

} // namespace DY
