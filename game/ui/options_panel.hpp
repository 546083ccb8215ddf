// The settings panel that the options menu scene and the in-stage options
// overlay both hold: the option rows (master, music and effects volume, the
// fullscreen switch, then Graphics and Show frame rate) previewed live
// against the settings as last saved, and the yes/no row that replaces the
// option buttons while a prompt is up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/batches/pictures_made.hpp"
#include "game/data/settings.hpp"
#include "game/ui/controls_page.hpp"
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

class DYMenuButtonBatch;
class DYUIDialogBatch;
class DYUISliderBatch;

// The panel itself, owned by the options menu scene and by the in-stage
// options overlay: the option rows with their labels, the button row
// (Apply, the leave button, Controls), the yes/no row with the apply and
// unsaved-changes prompts, the Controls page, the two input handlers, and
// the settings as last saved. The owner lays the widgets out (each screen
// has its own layout) and decides what leaving means.
class DYOptionsPanel {
public:
    // What a frame of the panel asks of its owner.
    enum class Outcome {
        Stay,
        Leave,           // the leave button with nothing unsaved
        LeaveDiscarding, // Yes to the unsaved-changes prompt: the saved settings are live again
    };

    // applyAnswer: which answer the apply prompt offers first (0 Yes, 1 No);
    // choiceHeight: the letter height of the Graphics row's choice.
    DYOptionsPanel(std::uint16_t applyAnswer, float choiceHeight);
    ~DYOptionsPanel();
    DYOptionsPanel(const DYOptionsPanel&) = delete;
    DYOptionsPanel& operator=(const DYOptionsPanel&) = delete;

    // Registers the labels, sliders, prompts and buttons batches (in that
    // order; the buttons' second picture is the leave button's), then the
    // Controls page's. Nothing is made without a renderer. Made WhenShown,
    // the labels', prompts' and buttons' pictures wait for ShowPictures.
    void BuildBatches(const char* leaveButtonImage, DYPicturesMade made = DYPicturesMade::AtOnce);
    // Makes (true) or gives back (false) those pictures; see DYBatchPictures.
    void ShowPictures(bool shown);
    // The handlers of the option rows and of the yes/no row (the panel must
    // stay where it is from now on: they hold pointers into it).
    void CreateInputHandlers();

    DYMenuButton& ApplyButton() const { return optionsMenu->Button(0); }
    DYMenuButton& LeaveButton() const { return optionsMenu->Button(1); }
    DYMenuButton& ControlsButton() const { return optionsMenu->Button(2); }
    DYMenuButton& YesButton() const { return confirmMenu->Button(0); }
    DYMenuButton& NoButton() const { return confirmMenu->Button(1); }

    // One frame: the Controls page while it is open, otherwise the widgets
    // glide, a change is previewed, and Apply, the leave button and the
    // yes/no row are acted on.
    Outcome Update(float dt);

    // Both prompts and the yes/no row go; the option buttons, the options
    // cursor and the options handler come back.
    void ClosePrompts();

    std::unique_ptr<DYMenuGroup> optionsMenu; // the rows; Apply, the leave button, Controls
    std::unique_ptr<DYMenuGroup> confirmMenu; // Yes, No
    DYUIDialog applyPrompt;
    DYUIDialog unsavedPrompt;
    DYUIDialog labels[kOptionRows];
    DYControlsPage controlsPage;
    std::shared_ptr<DYUIDialogBatch> labelBatch;
    std::shared_ptr<DYUISliderBatch> sliderBatch;
    std::shared_ptr<DYUIDialogBatch> promptBatch;
    std::shared_ptr<DYMenuButtonBatch> menuButtonBatch;
    std::shared_ptr<DYOptionsInputHandler> optionsInputHandler;
    std::shared_ptr<DYMenuInputHandler> confirmInputHandler;
    SettingsSnapshot snapshot; // the settings as last saved
    bool changed = false;      // a row moved since the last preview
    bool saved = true;         // the live settings equal the snapshot

    static constexpr float kSaveFailedLayer = 2.0f;

private:
    // Both option buttons, both confirm buttons, Controls and both cursors glide on.
    void MoveWidgets(float dt);
    // A value changed by the keys of the last poll is previewed at once and
    // saved is worked out again against the snapshot.
    void PreviewChanges();
    // The yes/no row replaces the option buttons; the rows stay in view.
    void OpenPrompt(DYUIDialog& prompt, std::uint16_t confirmSelection);
    // Yes or No answered: the yes/no row gives way to the option buttons.
    Outcome Answer();
    // After Apply's save: when the file could not be written, the apply
    // prompt's place shows that it was not saved, until a setting changes or
    // a prompt opens.
    void ShowSaveResult(bool written);
    void HideSaveNotice();

    std::uint16_t applyAnswer;
    float choiceHeight;
};

} // namespace DY
