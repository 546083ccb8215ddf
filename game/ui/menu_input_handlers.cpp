// Key rules of the menu and options handlers.
#include "game/ui/menu_input_handlers.hpp"

#include <algorithm>

namespace DY {
namespace {

constexpr int kPress = GLFW_PRESS;

void MoveCursorTo(DYMenuGroup& group, std::uint16_t index) {
    group.Cursor().selectedIndex = index;
    group.Cursor().PlaySound();
    group.UpdateSelection();
}

// Back: the back button becomes the selected one and is pressed, so the
// owner's own code for that button runs (a prompt's No, the options' Back).
void PressBackButton(DYMenuGroup& group, int button) {
    if (button < 0 || button >= group.buttonCount) return;
    const auto item = static_cast<std::uint16_t>(group.sliderCount + button);
    if (group.Cursor().selectedIndex != item) MoveCursorTo(group, item);
    const DYMenuButton& back = group.Button(static_cast<std::uint16_t>(button));
    back.SetState(Activated);
    back.PlaySound();
}

} // namespace

// The key or button that paused the game resumes it from the pause menu,
// like Back does. Pause is a play action, so the menus' mapping alone would
// not hear it.
bool DYMenuInputHandler::OnRawKey(int key, int action) {
    if (escapeToggle == nullptr || key != LiveBindings()[DYAction::Pause].key || key == GLFW_KEY_ESCAPE) return false;
    if (action == kPress) *escapeToggle = !*escapeToggle;
    return true;
}

void DYMenuInputHandler::OnGamepadButton(int button, int action) {
    const bool back = PadButtonActions(button, screen).Has(DYAction::Back);
    if (escapeToggle != nullptr && button == LiveBindings()[DYAction::Pause].padButton && !back) {
        if (action == kPress) *escapeToggle = !*escapeToggle;
        return;
    }
    DYActionInputHandler::OnGamepadButton(button, action);
}

void DYMenuInputHandler::OnAction(DYAction key, int action) {
    if (action != kPress || group == nullptr) return;
    const std::uint16_t count = group->buttonCount;
    const DYAction previousKey = horizontal ? DYAction::SteerLeft : DYAction::SteerUp;
    const DYAction nextKey = horizontal ? DYAction::SteerRight : DYAction::SteerDown;
    const std::uint16_t i = group->Cursor().selectedIndex;

    if (key == previousKey) {
        if (count == 0) return;
        MoveCursorTo(*group, i == 0 ? static_cast<std::uint16_t>(count - 1) : static_cast<std::uint16_t>(i - 1));
    } else if (key == nextKey) {
        if (count == 0) return;
        MoveCursorTo(*group, i + 1 < count ? static_cast<std::uint16_t>(i + 1) : std::uint16_t{0});
    } else if (key == DYAction::Confirm) {
        if (i >= count) return;
        const DYMenuButton& button = group->Button(i);
        button.SetState(Activated);
        button.PlaySound();
    } else if (key == DYAction::Back) {
        if (escapeToggle != nullptr) *escapeToggle = !*escapeToggle;
        else PressBackButton(*group, backButton);
    }
}

// Enter chooses here as in every menu: no key is kept from the bindings.
bool DYOptionsInputHandler::OnRawKey(int, int) { return false; }

void DYOptionsInputHandler::OnAction(DYAction key, int action) {
    if (action != kPress || group == nullptr) return;
    const int s = group->sliderCount;
    const int n = group->itemCount;
    const int i = group->Cursor().selectedIndex;
    if (n == 0) return;
    // The row as designed; extra buttons after it are only reached by Right.
    const int m = n - std::min<int>(extraButtons, n - s);
    const bool onButtons = i >= s;
    const auto kind = [&](int k) {
        if (k < static_cast<int>(kinds.size())) return kinds[static_cast<std::size_t>(k)];
        return k == s - 1 ? DYOptionKind::Switch : DYOptionKind::Volume;
    };
    const bool onVolume = !onButtons && kind(i) == DYOptionKind::Volume;
    const bool onChoice = !onButtons && kind(i) == DYOptionKind::Choice;

    auto markChanged = [this] {
        if (changed != nullptr) *changed = true;
    };

    switch (key) {
    case DYAction::Confirm:
        if (!onButtons && kind(i) == DYOptionKind::Switch) {
            // Only an exact 0 turns the switch on; any other value turns it off.
            const DYUISlider& flip = group->Slider(static_cast<std::uint16_t>(i));
            flip.SetValue(flip.Value() == 0.0f ? 1.0f : 0.0f);
            markChanged();
        }
        if (onButtons && i < n) {
            const DYMenuButton& button = group->Button(static_cast<std::uint16_t>(i - s));
            button.SetState(Activated);
            button.PlaySound();
        }
        break;
    case DYAction::SteerRight:
        if (onButtons) {
            MoveCursorTo(*group, static_cast<std::uint16_t>(i + 1 < n ? i + 1 : i));
        } else if (onVolume || onChoice) {
            const DYUISlider& slider = group->Slider(static_cast<std::uint16_t>(i));
            slider.SetValue(slider.Value() + (onChoice ? 1.0f : 0.1f));
            markChanged();
        }
        break;
    case DYAction::SteerLeft:
        if (onButtons) {
            MoveCursorTo(*group, static_cast<std::uint16_t>(i > s ? i - 1 : i));
        } else if (onVolume || onChoice) {
            const DYUISlider& slider = group->Slider(static_cast<std::uint16_t>(i));
            slider.SetValue(slider.Value() - (onChoice ? 1.0f : 0.1f));
            markChanged();
        }
        break;
    case DYAction::SteerDown: MoveCursorTo(*group, static_cast<std::uint16_t>(i + 1 < m - 1 ? i + 1 : 0)); break;
    case DYAction::SteerUp:
        if (onButtons) MoveCursorTo(*group, static_cast<std::uint16_t>(s > 0 ? s - 1 : i));
        else if (i == 0) MoveCursorTo(*group, static_cast<std::uint16_t>(m - 1));
        else MoveCursorTo(*group, static_cast<std::uint16_t>(i - 1));
        break;
    case DYAction::Back:
        PressBackButton(*group, group->buttonCount - 1 - std::min<int>(extraButtons, group->buttonCount - 1));
        break;
    default: break;
    }
}

} // namespace DY
