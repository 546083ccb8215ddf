// The binding table, its defaults, names and config lines.
#include "game/data/controls.hpp"

#include <sstream>
#include <utility>

#include <GLFW/glfw3.h>

namespace DY {
namespace {

// Keeps the table that gives each action one key and one pad button, and translates it to and from
// text. BindKey and BindPadButton check the new value and then share Bind, which swaps values with
// the actions it collides with. ParseBinding and FormatBinding read and write one action's line
// through the key and button name functions. ParseBinding looks at a single line, so clashes
// between actions are left to RepairBindingConflicts, which has to run once the whole table is
// filled. Screen sharing decides what counts as a clash throughout.
struct ActionNames {
    const char* config;
    const char* label;
};
// Indexed by the action's number, so the rows must stay in the order of DYAction. A row too few
// would still compile and leave null names at the end.
constexpr std::array<ActionNames, kActionCount> kActionNames = {{
    {"ControlSteerUp", "Steer up"},
    {"ControlSteerDown", "Steer down"},
    {"ControlSteerLeft", "Steer left"},
    {"ControlSteerRight", "Steer right"},
    {"ControlFire", "Fire"},
    {"ControlSwitchPolarity", "Switch polarity"},
    {"ControlRadialBurst", "Radial burst"},
    {"ControlBlackHole", "Black hole"},
    {"ControlPause", "Pause"},
    {"ControlConfirm", "Confirm"},
    {"ControlBack", "Back"},
}};

struct NamedKey {
    int key;
    const char* name;
};
// Searched in both directions, so each name must be unique. Names must not contain spaces either,
// since ParseBinding splits its line at whitespace.
constexpr NamedKey kNamedKeys[] = {
    {GLFW_KEY_SPACE, "Space"},
    {GLFW_KEY_APOSTROPHE, "Apostrophe"},
    {GLFW_KEY_COMMA, "Comma"},
    {GLFW_KEY_MINUS, "Minus"},
    {GLFW_KEY_PERIOD, "Period"},
    {GLFW_KEY_SLASH, "Slash"},
    {GLFW_KEY_SEMICOLON, "Semicolon"},
    {GLFW_KEY_EQUAL, "Equal"},
    {GLFW_KEY_LEFT_BRACKET, "LeftBracket"},
    {GLFW_KEY_BACKSLASH, "Backslash"},
    {GLFW_KEY_RIGHT_BRACKET, "RightBracket"},
    {GLFW_KEY_GRAVE_ACCENT, "GraveAccent"},
    {GLFW_KEY_WORLD_1, "World1"},
    {GLFW_KEY_WORLD_2, "World2"},
    {GLFW_KEY_ESCAPE, "Escape"},
    {GLFW_KEY_ENTER, "Enter"},
    {GLFW_KEY_TAB, "Tab"},
    {GLFW_KEY_BACKSPACE, "Backspace"},
    {GLFW_KEY_INSERT, "Insert"},
    {GLFW_KEY_DELETE, "Delete"},
    {GLFW_KEY_RIGHT, "Right"},
    {GLFW_KEY_LEFT, "Left"},
    {GLFW_KEY_DOWN, "Down"},
    {GLFW_KEY_UP, "Up"},
    {GLFW_KEY_PAGE_UP, "PageUp"},
    {GLFW_KEY_PAGE_DOWN, "PageDown"},
    {GLFW_KEY_HOME, "Home"},
    {GLFW_KEY_END, "End"},
    {GLFW_KEY_CAPS_LOCK, "CapsLock"},
    {GLFW_KEY_SCROLL_LOCK, "ScrollLock"},
    {GLFW_KEY_NUM_LOCK, "NumLock"},
    {GLFW_KEY_PRINT_SCREEN, "PrintScreen"},
    {GLFW_KEY_PAUSE, "PauseKey"},
    {GLFW_KEY_KP_DECIMAL, "KPDecimal"},
    {GLFW_KEY_KP_DIVIDE, "KPDivide"},
    {GLFW_KEY_KP_MULTIPLY, "KPMultiply"},
    {GLFW_KEY_KP_SUBTRACT, "KPSubtract"},
    {GLFW_KEY_KP_ADD, "KPAdd"},
    {GLFW_KEY_KP_ENTER, "KPEnter"},
    {GLFW_KEY_KP_EQUAL, "KPEqual"},
    {GLFW_KEY_LEFT_SHIFT, "LeftShift"},
    {GLFW_KEY_LEFT_CONTROL, "LeftControl"},
    {GLFW_KEY_LEFT_ALT, "LeftAlt"},
    {GLFW_KEY_LEFT_SUPER, "LeftSuper"},
    {GLFW_KEY_RIGHT_SHIFT, "RightShift"},
    {GLFW_KEY_RIGHT_CONTROL, "RightControl"},
    {GLFW_KEY_RIGHT_ALT, "RightAlt"},
    {GLFW_KEY_RIGHT_SUPER, "RightSuper"},
    {GLFW_KEY_MENU, "Menu"},
};

// Indexed by GLFW's button number, so the order is fixed by GLFW: A is 0 and DpadLeft is the last.
constexpr const char* kPadButtonNames[GLFW_GAMEPAD_BUTTON_LAST + 1] = {
    "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Guide", "LS", "RS", "DpadUp", "DpadRight", "DpadDown", "DpadLeft",
};

std::size_t Index(DYAction a) { return static_cast<std::size_t>(a); }

// The action of the same screen as `action` whose field equals value.
// Every other action that shares a screen with `action` and has value: a
// steering action can meet one holder in play and another in the menus.
template <typename Field>
std::vector<std::size_t> Holders(const DYBindings& b, DYAction action, int value, Field field) {
    std::vector<std::size_t> holders;
    for (const DYAction other : kAllActions)
        if (other != action && ActionsShareScreen(action, other) && b[other].*field == value)
            holders.push_back(Index(other));
    return holders;
}

// Gives the action the value and hands its old one to each action that held it. From the defaults,
// binding SteerUp to pad button A finds two holders, Fire in play and Confirm in the menus. Both
// get DpadUp, which is allowed because those two never share a screen. The refusal comes before
// the first write, so a false result leaves the table as it was.
template <typename Field>
bool Bind(DYBindings& b, DYAction action, int value, Field field) {
    DYBinding& mine = b.table[Index(action)];
    const int old = mine.*field;
    // Collected before anything is written, since the search compares against the table that the
    // swap changes.
    const std::vector<std::size_t> holders = Holders(b, action, value, field);
    // Swapping would hand a reserved key to another action.
    if (!holders.empty() && field == &DYBinding::key && IsReservedKey(old)) return false;
    // Each holder takes the old value: no other action of its screens had it,
    // since `action` shared a screen with each of them.
    for (const std::size_t h : holders) b.table[h].*field = old;
    mine.*field = value;
    return true;
}

} // namespace

bool IsPlayAction(DYAction a) { return a != DYAction::Confirm && a != DYAction::Back; }
// The <= relies on the four steering actions being the first values of DYAction; an action
// inserted before SteerRight would become a menu action too.
bool IsMenuAction(DYAction a) { return a <= DYAction::SteerRight || a == DYAction::Confirm || a == DYAction::Back; }

// Sharing does not carry over from one pair to the next: SteerUp shares a screen with both Fire
// and Confirm, yet those two share none. An action also shares a screen with itself, so callers
// must leave out that pair.
bool ActionsShareScreen(DYAction a, DYAction b) {
    return (IsPlayAction(a) && IsPlayAction(b)) || (IsMenuAction(a) && IsMenuAction(b));
}

bool IsReservedKey(int key) {
    return key == GLFW_KEY_ESCAPE || key == GLFW_KEY_BACKSPACE || key == GLFW_KEY_L || key == GLFW_KEY_K ||
           key == GLFW_KEY_F;
}

// Writes the table directly, because BindKey would refuse Escape. Some values appear twice on
// purpose, each time on actions of different screens: Escape on Pause and Back, A on Fire and
// Confirm, B on SwitchPolarity and Back.
DYBindings DYBindings::Defaults() {
    DYBindings b;
    auto set = [&b](DYAction a, int key, int button) { b.table[Index(a)] = {key, button}; };
    set(DYAction::SteerUp, GLFW_KEY_UP, GLFW_GAMEPAD_BUTTON_DPAD_UP);
    set(DYAction::SteerDown, GLFW_KEY_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    set(DYAction::SteerLeft, GLFW_KEY_LEFT, GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    set(DYAction::SteerRight, GLFW_KEY_RIGHT, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    set(DYAction::Fire, GLFW_KEY_SPACE, GLFW_GAMEPAD_BUTTON_A);
    set(DYAction::SwitchPolarity, GLFW_KEY_E, GLFW_GAMEPAD_BUTTON_B);
    set(DYAction::RadialBurst, GLFW_KEY_Q, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    set(DYAction::BlackHole, GLFW_KEY_W, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    set(DYAction::Pause, GLFW_KEY_ESCAPE, GLFW_GAMEPAD_BUTTON_START);
    set(DYAction::Confirm, GLFW_KEY_ENTER, GLFW_GAMEPAD_BUTTON_A);
    set(DYAction::Back, GLFW_KEY_ESCAPE, GLFW_GAMEPAD_BUTTON_B);
    return b;
}

// Escape is refused even for Pause and Back, so once either has moved off it, this method cannot
// bring it back; Reset can. A key without a name is refused because its config line could not be
// read again.
bool DYBindings::BindKey(DYAction action, int key) {
    if (IsReservedKey(key) || KeyConfigName(key).empty()) return false;
    return Bind(*this, action, key, &DYBinding::key);
}

// No pad button is reserved, so having a name is the only condition.
bool DYBindings::BindPadButton(DYAction action, int button) {
    if (PadButtonConfigName(button).empty()) return false;
    return Bind(*this, action, button, &DYBinding::padButton);
}

// One table for the whole program, filled with the defaults on the first call. Callers get a
// reference and change it in place.
DYBindings& LiveBindings() {
    static DYBindings live = DYBindings::Defaults();
    return live;
}

const char* ActionConfigName(DYAction a) { return kActionNames[Index(a)].config; }
const char* ActionLabel(DYAction a) { return kActionNames[Index(a)].label; }

std::string KeyConfigName(int key) {
    if ((key >= GLFW_KEY_A && key <= GLFW_KEY_Z) || (key >= GLFW_KEY_0 && key <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(key)); // GLFW numbers these by their ASCII code
    // F1 is number 1, hence the + 1; the keypad digits below start at 0 and need none.
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25) return "F" + std::to_string(key - GLFW_KEY_F1 + 1);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return "KP" + std::to_string(key - GLFW_KEY_KP_0);
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) return k.name;
    return {};
}

// The reverse of KeyConfigName, and case-sensitive: "Q" is found, "q" gives -1. The function and
// keypad ranges are searched by asking KeyConfigName for each key, so the two directions cannot
// drift apart.
int KeyFromConfigName(const std::string& name) {
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= '0' && c <= '9') return c;
    }
    for (int key = GLFW_KEY_F1; key <= GLFW_KEY_F25; ++key)
        if (KeyConfigName(key) == name) return key;
    for (int key = GLFW_KEY_KP_0; key <= GLFW_KEY_KP_9; ++key)
        if (KeyConfigName(key) == name) return key;
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return k.key;
    return -1;
}

std::string PadButtonConfigName(int button) {
    if (button < 0 || button > GLFW_GAMEPAD_BUTTON_LAST) return {};
    return kPadButtonNames[button];
}

int PadButtonFromConfigName(const std::string& name) {
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b)
        if (name == kPadButtonNames[b]) return b;
    return -1;
}

// A key or button without a name leaves only one word or none on the line, which ParseBinding then
// rejects.
std::string FormatBinding(const DYBinding& binding) {
    return KeyConfigName(binding.key) + ' ' + PadButtonConfigName(binding.padButton);
}

bool ParseBinding(const std::string& value, DYAction action, DYBinding& out) {
    std::istringstream words(value);
    std::string keyName, padName, extra;
    // Exactly two words are accepted: "Z" fails for want of a button, and "Z A B" fails on the
    // extra word.
    if (!(words >> keyName >> padName) || (words >> extra)) return false;
    const int key = KeyFromConfigName(keyName);
    const int pad = PadButtonFromConfigName(padName);
    if (key < 0 || pad < 0) return false;
    // Escape stays where the defaults put it and nowhere else.
    if (IsReservedKey(key) && key != DYBindings::Defaults()[action].key) return false;
    // The only write to out, after every check, so a rejected line leaves the caller's binding
    // alone.
    out = {key, pad};
    return true;
}

// The first pass sends a later action back to its default where it clashes with an earlier one;
// the second looks for clashes that this left or caused. If SteerUp and Fire both have Z, Fire
// returns to Space and all is well. If SteerUp has Space, Fire's default is taken as well, so the
// second pass resets the whole table.
std::vector<std::string> RepairBindingConflicts(DYBindings& bindings) {
    const DYBindings defaults = DYBindings::Defaults();
    std::vector<std::string> repairs;
    auto clash = [&bindings](DYAction a, DYAction b) {
        return ActionsShareScreen(a, b) &&
               (bindings[a].key == bindings[b].key || bindings[a].padButton == bindings[b].padButton);
    };
    for (std::size_t i = 0; i < kActionCount; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const DYAction first = kAllActions[j], later = kAllActions[i];
            if (!clash(first, later)) continue;
            repairs.push_back(std::string(ActionConfigName(later)) + " shares a key or pad button with " +
                              ActionConfigName(first) + "; using " + FormatBinding(defaults[later]) + " for " +
                              ActionConfigName(later));
            // Key and button are handled apart, so a clash of keys does not cost the action its
            // own pad button.
            if (bindings[first].key == bindings[later].key) bindings.table[i].key = defaults[later].key;
            if (bindings[first].padButton == bindings[later].padButton)
                bindings.table[i].padButton = defaults[later].padButton;
        }
    }
    for (std::size_t i = 0; i < kActionCount; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (!clash(kAllActions[j], kAllActions[i])) continue;
            repairs.push_back("the controls still clash; using the default controls");
            // The defaults have no clash among themselves, so the search can stop here.
            bindings = defaults;
            return repairs;
        }
    }
    return repairs;
}

} // namespace DY
