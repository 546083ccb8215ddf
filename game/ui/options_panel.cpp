// The settings panel shared by the options menu scene and the options
// overlay: live preview, saved tracking and opening and closing a prompt.
#include "game/ui/options_panel.hpp"

#include "engine/app/input.hpp"

using namespace VOREN;

namespace DY {

bool ApplySliders(const DYMenuGroup& optionsMenu, const SettingsSnapshot& snapshot) {
    DYLiveSettings& live = EngineLiveSettings();
    live.SetMasterVolume(optionsMenu.Slider(0).Value());
    live.SetBgmVolume(optionsMenu.Slider(1).Value());
    live.SetSfxVolume(optionsMenu.Slider(2).Value());
    live.SetFullscreen(optionsMenu.Slider(3).Value() != 0.0f);
    live.ResetCameraAspect();
    return live.Snapshot() == snapshot;
}

void SetSliders(const DYMenuGroup& optionsMenu, const SettingsSnapshot& settings) {
    optionsMenu.Slider(0).SetValue(settings.masterVolume);
    optionsMenu.Slider(1).SetValue(settings.bgmVolume);
    optionsMenu.Slider(2).SetValue(settings.sfxVolume);
    optionsMenu.Slider(3).SetValue(settings.fullscreen ? 1.0f : 0.0f);
}

void DYOptionsPanel::MoveWidgets(float dt) const {
    ApplyButton().MoveToTarget(dt);
    LeaveButton().MoveToTarget(dt);
    confirmMenu.Button(0).MoveToTarget(dt);
    confirmMenu.Button(1).MoveToTarget(dt);
    optionsMenu.Cursor().MoveToTarget(dt);
    confirmMenu.Cursor().MoveToTarget(dt);
}

// Run before the buttons are looked at, so an Apply pressed in the same poll
// as the change sees it.
void DYOptionsPanel::PreviewChanges() const {
    if (!changed) return;
    HideSaveNotice();
    saved = ApplySliders(optionsMenu, snapshot);
    changed = false;
}

// An activation is acted on in the first frame that sees it: the key may be
// up again already when a slow frame polls it, and waiting for it to be held
// would lose the press.
bool DYOptionsPanel::HandleApply(std::uint16_t confirmSelection) const {
    if (ApplyButton().State() != Activated) return false;
    ApplyButton().SetState(Selected);
    if (saved) return true;
    OpenPrompt(applyPrompt, confirmSelection);
    return false;
}

void DYOptionsPanel::OpenPrompt(DYUIDialog& prompt, std::uint16_t confirmSelection) const {
    HideSaveNotice();
    confirmMenu.SetActive(true);
    prompt.SetActive(true);
    ApplyButton().SetActive(false);
    LeaveButton().SetActive(false);
    confirmMenu.Cursor().selectedIndex = confirmSelection;
    confirmMenu.UpdateSelection();
    optionsMenu.Cursor().SetActive(false);
    inputHandler = confirmInputHandler;
}

void DYOptionsPanel::ClosePrompts() const {
    applyPrompt.SetActive(false);
    unsavedPrompt.SetActive(false);
    confirmMenu.SetActive(false);
    ApplyButton().SetActive(true);
    LeaveButton().SetActive(true);
    optionsMenu.Cursor().SetActive(true);
    inputHandler = optionsInputHandler;
}

// The notice is the apply prompt showing the prompts' third picture.
void DYOptionsPanel::ShowSaveResult(bool written) const {
    if (written) return;
    applyPrompt.SetLayer(kSaveFailedLayer);
    applyPrompt.SetActive(true);
}

void DYOptionsPanel::HideSaveNotice() const {
    if (applyPrompt.Sprite().textureIndex != kSaveFailedLayer) return;
    applyPrompt.SetActive(false);
    applyPrompt.SetLayer(0.0f);
}

} // namespace DY
