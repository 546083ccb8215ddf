// The player's actions, what each frame holds of them, and the table that
// binds each action to one key and one gamepad button.
//
// Play and menus read actions, never keys: game/gameplay/action_input.hpp is
// the one place that turns held keys and pad buttons into a DYActionState.
// The table's defaults are the game's original keys (arrows, Space, E, Q, W,
// Escape, Enter); a rebinding moves one action and, when another action of
// the same screen already has that key or button, gives that action the old
// one (a swap), so no action is ever left without a key.
//
// In config.ini each action that is not at its default is one line after
// the four designed ones (settings_extras.hpp):
//     Fire: Z A
// the action's name with a colon, the key's name, the pad button's name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace DY {

// SDL-format controller mappings beside the game, optional, loaded at start.
inline constexpr const char* kGamepadMappingsFile = "resources/gamecontrollerdb.txt";

enum class DYAction : std::uint8_t {
    SteerUp,
    SteerDown,
    SteerLeft,
    SteerRight,
    Fire,
    SwitchPolarity,
    RadialBurst,
    BlackHole,
    Pause,
    Confirm,
    Back,
};
inline constexpr std::size_t kActionCount = 11;

// Every action, in the order of the table, the config lines and the page.
inline constexpr std::array<DYAction, kActionCount> kAllActions = {
    DYAction::SteerUp, DYAction::SteerDown,      DYAction::SteerLeft,   DYAction::SteerRight,
    DYAction::Fire,    DYAction::SwitchPolarity, DYAction::RadialBurst, DYAction::BlackHole,
    DYAction::Pause,   DYAction::Confirm,        DYAction::Back,
};

// The actions held (or pressed) in one frame: a plain value, cheap to store
// per frame and to compare.
struct DYActionState {
    std::uint16_t bits = 0;

    bool Has(DYAction a) const { return (bits >> static_cast<unsigned>(a)) & 1u; }
    void Set(DYAction a, bool on = true) {
        const auto mask = static_cast<std::uint16_t>(1u << static_cast<unsigned>(a));
        bits = on ? static_cast<std::uint16_t>(bits | mask) : static_cast<std::uint16_t>(bits & ~mask);
    }
    bool Any() const { return bits != 0; }

    friend bool operator==(const DYActionState&, const DYActionState&) = default;
};

struct DYBinding {
    int key = -1;       // GLFW key
    int padButton = -1; // GLFW gamepad button

    friend bool operator==(const DYBinding&, const DYBinding&) = default;
};

// Play reads every action but Confirm and Back; menus read the four
// steering actions, Confirm and Back.
bool IsPlayAction(DYAction a);
bool IsMenuAction(DYAction a);

// Whether the two actions are read on the same screen (play, or menus) and
// so may not share a key or button. Steering moves menu selections too.
bool ActionsShareScreen(DYAction a, DYAction b);

// Keys the game keeps for itself, which no action may take: Escape (it
// cancels a rebinding and always pauses and goes back), F (fullscreen on
// every screen), Backspace and the stage-skip keys L and K.
bool IsReservedKey(int key);

class DYBindings {
public:
    static DYBindings Defaults();

    const DYBinding& operator[](DYAction a) const { return table[static_cast<std::size_t>(a)]; }

    // Give the action this key or pad button, swapping with the action of
    // the same screen that has it. False, and nothing changes, for a
    // reserved key or a key or button that has no name.
    bool BindKey(DYAction action, int key);
    bool BindPadButton(DYAction action, int button);
    void Reset() { *this = Defaults(); }

    friend bool operator==(const DYBindings&, const DYBindings&) = default;

    std::array<DYBinding, kActionCount> table{};
};

// The bindings in force, read with the settings and saved with them.
DYBindings& LiveBindings();

// Names: the action's key in config.ini ("ControlFire") and on the page
// ("Fire").
const char* ActionConfigName(DYAction a);
const char* ActionLabel(DYAction a);
// Key names in config.ini are layout-independent ("Space", "Q", "Up",
// "KP5"); "" and -1 for what has none.
std::string KeyConfigName(int key);
int KeyFromConfigName(const std::string& name);
// Pad buttons by their position on an Xbox-style pad ("A", "LB", "Start",
// "DpadUp").
std::string PadButtonConfigName(int button);
int PadButtonFromConfigName(const std::string& name);

// An action's line value in config.ini: "Space A".
std::string FormatBinding(const DYBinding& binding);
// Reads such a value for the action; false, and out as it was, when it is
// not a key name and a pad button name or the key is one the game keeps.
bool ParseBinding(const std::string& value, DYAction action, DYBinding& out);
// A hand-edited file may give two actions of one screen the same key or
// button: the earlier action keeps it and the later one goes back to its
// default; when even that is taken, the whole table goes back to the
// defaults. Returns one sentence per repair.
std::vector<std::string> RepairBindingConflicts(DYBindings& bindings);

} // namespace DY
