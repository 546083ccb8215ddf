// The settings panel that the options menu scene and the in-stage options
// overlay both run: four sliders (master, music and effects volume, the
// fullscreen switch) previewed live against the settings as last saved, and
// the yes/no row that replaces the option buttons while a prompt is up.
// Where the two owners really behave alike it lives here once; where they
// differ (which answer a prompt offers first, what Yes and the leave button
// do) each owner keeps its own code.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/settings.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

// The rows after the four designed ones: Graphics, a choice stepping
// through Auto, Low, Medium, High and Full (slider values 0 to 4), and Show
// frame rate, a switch. Scenes that build six sliders get both.
inline constexpr std::uint16_t kGraphicsRow = 4, kFrameRateRow = 5, kOptionRows = 6;
const std::vector<DYOptionKind>& OptionRowKinds();
DYGraphicsPreset PresetOfSlider(float value);
float SliderOfPreset(DYGraphicsPreset preset);
// Sets the Graphics slider's range, which the layout does not.
void ConfigureExtraRows(const DYMenuGroup& optionsMenu);
// The Graphics row's choice in words, queued beside its slider, in letters
// of the given height (the scene's scale).
void ShowGraphicsChoice(const DYMenuGroup& optionsMenu, float height);

// Sets the live settings from the four sliders (the volumes on their
// channel groups, fullscreen from the switch, the camera aspect after it) and
// says whether they now equal the saved snapshot.
bool ApplySliders(const DYMenuGroup& optionsMenu, const SettingsSnapshot& snapshot);

// Sets the four sliders from a snapshot (the switch to 1 or 0).
void SetSliders(const DYMenuGroup& optionsMenu, const SettingsSnapshot& settings);

// A view onto the owner's own members, made afresh where it is used; it owns
// nothing. optionsMenu holds the four sliders and two buttons (Apply, then
// the leave button), confirmMenu Yes and No.
struct DYOptionsPanel {
    DYMenuGroup& optionsMenu;
    DYMenuGroup& confirmMenu;
    DYUIDialog& applyPrompt;
    DYUIDialog& unsavedPrompt;
    bool& changed;
    bool& saved;
    const SettingsSnapshot& snapshot;
    const std::shared_ptr<DYOptionsInputHandler>& optionsInputHandler;
    const std::shared_ptr<DYMenuInputHandler>& confirmInputHandler;

    DYMenuButton& ApplyButton() const { return optionsMenu.Button(0); }
    DYMenuButton& LeaveButton() const { return optionsMenu.Button(1); }

    // Both option buttons, both confirm buttons and both cursors glide on.
    void MoveWidgets(float dt) const;
    // A value changed by the keys of the last poll is previewed at once and
    // saved is worked out again against the snapshot.
    void PreviewChanges() const;
    // Apply activated: it goes back to Selected and, with unsaved changes,
    // the apply prompt opens with confirmSelection (0 Yes, 1 No) offered
    // first. True when there was nothing to save, which ends the owner's
    // frame.
    bool HandleApply(std::uint16_t confirmSelection) const;
    // The yes/no row replaces the option buttons; the sliders stay in view.
    void OpenPrompt(DYUIDialog& prompt, std::uint16_t confirmSelection) const;
    // Both prompts and the yes/no row go; the option buttons, the options
    // cursor and the options handler come back.
    void ClosePrompts() const;
    // After Apply's save: when the file could not be written, the apply
    // prompt's place shows that it was not saved, until a setting changes or
    // a prompt opens.
    void ShowSaveResult(bool written) const;
    void HideSaveNotice() const;
    static constexpr float kSaveFailedLayer = 2.0f;
};

} // namespace DY
