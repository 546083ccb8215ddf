// The settings panel shared by the options menu scene and the options
// overlay: its batches and handlers, live preview, saved tracking, and the
// apply and unsaved-changes prompts.
#include "game/ui/options_panel.hpp"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/app/input.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/batches/ui_slider_batch.hpp"
#include "game/ui/graphics_hooks.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Left to right on the Graphics slider: Auto, then the cheapest to the dearest.
constexpr DYGraphicsPreset kSliderPresets[] = {DYGraphicsPreset::Auto, DYGraphicsPreset::Low, DYGraphicsPreset::Medium,
                                               DYGraphicsPreset::High, DYGraphicsPreset::Full};
} // namespace

const std::vector<DYOptionKind>& OptionRowKinds() {
    static const std::vector<DYOptionKind> kinds = {DYOptionKind::Volume, DYOptionKind::Volume, DYOptionKind::Volume,
                                                    DYOptionKind::Switch, DYOptionKind::Choice, DYOptionKind::Switch};
    return kinds;
}

DYGraphicsPreset PresetOfSlider(float value) {
    // NaN reads as the first preset rather than indexing by an undefined
    // conversion.
    const float clamped = !(value > 0.0f) ? 0.0f : value > 4.0f ? 4.0f : value;
    return kSliderPresets[static_cast<std::size_t>(std::lround(clamped))];
}

float SliderOfPreset(DYGraphicsPreset preset) {
    for (int i = 0; i < 5; ++i)
        if (kSliderPresets[i] == preset) return static_cast<float>(i);
    return 0.0f;
}

void ConfigureExtraRows(const DYMenuGroup& optionsMenu) {
    if (optionsMenu.sliderCount <= kGraphicsRow) return;
    DYSliderComponent& graphics = optionsMenu.Slider(kGraphicsRow).Slider();
    graphics.minValue = 0.0f;
    graphics.maxValue = 4.0f;
}

void ShowGraphicsChoice(const DYMenuGroup& optionsMenu, float height) {
    if (optionsMenu.sliderCount <= kGraphicsRow || !optionsMenu.active) return;
    const DYUISlider& slider = optionsMenu.Slider(kGraphicsRow);
    const VNTransformComponent& t = slider.Transform();
    std::string name = GraphicsPresetName(PresetOfSlider(slider.Value()));
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    DYTextStyle style;
    style.height = height;
    style.colour = {0.85f, 0.92f, 1.0f, 0.9f};
    // Past the cursor, which stands at 0.8 of the slider's width.
    AddInterfaceText(name, vec2(t.position.x + t.scale.x * 1.1f, t.position.y), style);
}

bool ApplySliders(const DYMenuGroup& optionsMenu, const SettingsSnapshot& snapshot) {
    DYLiveSettings& live = EngineLiveSettings();
    live.SetMasterVolume(optionsMenu.Slider(0).Value());
    live.SetBgmVolume(optionsMenu.Slider(1).Value());
    live.SetSfxVolume(optionsMenu.Slider(2).Value());
    live.SetFullscreen(optionsMenu.Slider(3).Value() != 0.0f);
    live.ResetCameraAspect();
    if (optionsMenu.sliderCount >= kOptionRows) {
        SettingsExtras extras = live.Extras();
        extras.graphics = PresetOfSlider(optionsMenu.Slider(kGraphicsRow).Value());
        extras.showFrameRate = optionsMenu.Slider(kFrameRateRow).Value() != 0.0f;
        live.SetExtras(extras);
    }
    return live.Snapshot() == snapshot;
}

void SetSliders(const DYMenuGroup& optionsMenu, const SettingsSnapshot& settings) {
    optionsMenu.Slider(0).SetValue(settings.masterVolume);
    optionsMenu.Slider(1).SetValue(settings.bgmVolume);
    optionsMenu.Slider(2).SetValue(settings.sfxVolume);
    optionsMenu.Slider(3).SetValue(settings.fullscreen ? 1.0f : 0.0f);
    if (optionsMenu.sliderCount >= kOptionRows) {
        optionsMenu.Slider(kGraphicsRow).SetValue(SliderOfPreset(settings.extras.graphics));
        optionsMenu.Slider(kFrameRateRow).SetValue(settings.extras.showFrameRate ? 1.0f : 0.0f);
    }
}

DYOptionsPanel::DYOptionsPanel(std::uint16_t applyAnswer_, float choiceHeight_)
    : optionsMenu(std::make_unique<DYMenuGroup>(kOptionRows, 3)),
      confirmMenu(std::make_unique<DYMenuGroup>(0, 2)),
      applyAnswer(applyAnswer_),
      choiceHeight(choiceHeight_) {}

DYOptionsPanel::~DYOptionsPanel() = default;

void DYOptionsPanel::BuildBatches(const char* leaveButtonImage, DYPicturesMade made) {
    labelBatch = AddSceneRenderBatch<DYUIDialogBatch>(
        std::vector<std::string>{"resources/Master_Label.png", "resources/BGM_Label.png", "resources/SFX_Label.png",
                                 "resources/Fullscreen_Label.png", "resources/Graphics_Label.png",
                                 "resources/Frame_Rate_Label.png"},
        true, made);
    sliderBatch = AddSceneRenderBatch<DYUISliderBatch>(std::uint8_t{kOptionRows}, made);
    promptBatch = AddSceneRenderBatch<DYUIDialogBatch>(
        std::vector<std::string>{"resources/Apply_Settings_Label.png", "resources/Unsaved_Changes_Label.png",
                                 "resources/Settings_Not_Saved_Label.png"},
        true, made);
    menuButtonBatch = AddSceneRenderBatch<DYMenuButtonBatch>(
        std::vector<std::string>{"resources/ApplyButton.png", leaveButtonImage, "resources/Cursor.png",
                                 "resources/YesButton.png", "resources/NoButton.png", "resources/ControlsButton.png"},
        made);
    controlsPage.BuildBatches();
}

void DYOptionsPanel::ShowPictures(bool shown) {
    for (DYBatchPictures* pictures :
         {labelBatch ? &labelBatch->pictures : nullptr, promptBatch ? &promptBatch->pictures : nullptr,
          menuButtonBatch ? &menuButtonBatch->pictures : nullptr})
        if (pictures) shown ? pictures->Show() : pictures->Hide();
}

void DYOptionsPanel::CreateInputHandlers() {
    optionsInputHandler = std::make_shared<DYOptionsInputHandler>(optionsMenu.get(), &changed);
    optionsInputHandler->kinds = OptionRowKinds();
    optionsInputHandler->extraButtons = 1; // Controls
    confirmInputHandler = std::make_shared<DYMenuInputHandler>(confirmMenu.get(), true, nullptr, 1);
}

DYOptionsPanel::Outcome DYOptionsPanel::Update(float dt) {
    // Each rebinding is saved as it is made: it is never an unsaved change.
    snapshot.extras.bindings = LiveBindings();
    if (controlsPage.TakesFrame(ControlsButton(), optionsInputHandler, dt)) return Outcome::Stay;

    MoveWidgets(dt);
    PreviewChanges();
    ShowGraphicsChoice(*optionsMenu, choiceHeight);

    // An activation is acted on in the first frame that sees it: the key may
    // be up again already when a slow frame polls it, and waiting for it to
    // be held would lose the press.
    if (ApplyButton().State() == Activated) {
        ApplyButton().SetState(Selected);
        if (saved) return Outcome::Stay;
        OpenPrompt(applyPrompt, applyAnswer);
    }
    if (LeaveButton().State() == Activated) {
        // The owner leaves; the button keeps its state for the owner to see.
        if (saved) return Outcome::Leave;
        LeaveButton().SetState(Selected);
        OpenPrompt(unsavedPrompt, 1); // No is offered first: leaving would lose the changes
    }
    if (!confirmMenu->active) return Outcome::Stay;
    if (YesButton().State() == Activated || NoButton().State() == Activated) return Answer();
    return Outcome::Stay;
}

DYOptionsPanel::Outcome DYOptionsPanel::Answer() {
    // Whatever the answer, the apply prompt's first answer is under the
    // cursor again for the next prompt.
    if (NoButton().State() == Activated) {
        ClosePrompts();
        confirmMenu->Cursor().selectedIndex = applyAnswer;
        confirmMenu->UpdateSelection();
        return Outcome::Stay;
    }
    confirmMenu->SetActive(false);
    applyPrompt.SetActive(false);
    ApplyButton().SetActive(true);
    LeaveButton().SetActive(true);
    ControlsButton().SetActive(true);
    optionsMenu->Cursor().SetActive(true);
    YesButton().SetState(Selected);
    confirmMenu->Cursor().selectedIndex = applyAnswer;
    confirmMenu->UpdateSelection();
    if (ApplyButton().State() == Selected) {
        // A failed save is said; the live settings stay as chosen.
        const bool written = SaveSettings(snapshot);
        saved = true;
        ClosePrompts();
        ShowSaveResult(written);
        return Outcome::Stay;
    }
    if (LeaveButton().State() == Selected) {
        // Leaving without saving: the settings as last saved come back.
        ApplySettings(snapshot);
        return Outcome::LeaveDiscarding;
    }
    return Outcome::Stay;
}

// Controls glides in with the others on the options menu; on the overlay it
// stands at its place from the start.
void DYOptionsPanel::MoveWidgets(float dt) {
    ApplyButton().MoveToTarget(dt);
    LeaveButton().MoveToTarget(dt);
    ControlsButton().MoveToTarget(dt);
    confirmMenu->Button(0).MoveToTarget(dt);
    confirmMenu->Button(1).MoveToTarget(dt);
    optionsMenu->Cursor().MoveToTarget(dt);
    confirmMenu->Cursor().MoveToTarget(dt);
}

// Run before the buttons are looked at, so an Apply pressed in the same poll
// as the change sees it.
void DYOptionsPanel::PreviewChanges() {
    if (!changed) return;
    HideSaveNotice();
    saved = ApplySliders(*optionsMenu, snapshot);
    changed = false;
}

void DYOptionsPanel::OpenPrompt(DYUIDialog& prompt, std::uint16_t confirmSelection) {
    HideSaveNotice();
    confirmMenu->SetActive(true);
    prompt.SetActive(true);
    // Yes / No take the button row while the prompt is up.
    ApplyButton().SetActive(false);
    LeaveButton().SetActive(false);
    ControlsButton().SetActive(false);
    confirmMenu->Cursor().selectedIndex = confirmSelection;
    confirmMenu->UpdateSelection();
    optionsMenu->Cursor().SetActive(false);
    inputHandler = confirmInputHandler;
}

void DYOptionsPanel::ClosePrompts() {
    applyPrompt.SetActive(false);
    unsavedPrompt.SetActive(false);
    confirmMenu->SetActive(false);
    ApplyButton().SetActive(true);
    LeaveButton().SetActive(true);
    ControlsButton().SetActive(true);
    optionsMenu->Cursor().SetActive(true);
    inputHandler = optionsInputHandler;
}

// The notice is the apply prompt showing the prompts' third picture.
void DYOptionsPanel::ShowSaveResult(bool written) {
    if (written) return;
    applyPrompt.SetLayer(kSaveFailedLayer);
    applyPrompt.SetActive(true);
}

void DYOptionsPanel::HideSaveNotice() {
    if (applyPrompt.Sprite().textureIndex != kSaveFailedLayer) return;
    applyPrompt.SetActive(false);
    applyPrompt.SetLayer(0.0f);
}

} // namespace DY
