// The options menu reached from the main menu: master, music and effects
// volume and the fullscreen switch, previewed live as they change. The
// scene remembers the settings as last saved: Apply (confirmed with Yes)
// writes the file, and Main menu with unsaved changes asks whether to
// discard them, restoring the saved settings. Controls opens the Controls
// page over it, whose changes are saved as they are made.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/scene.hpp"
#include "game/data/settings.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/controls_page.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "game/ui/options_panel.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYUISliderBatch;
class DYMenuButtonBatch;
class DYBackgroundBatch;
class DYUIDialogBatch;

class DYOptionsMenuScene : public VOREN::VNScene {
public:
    DYOptionsMenuScene();
    ~DYOptionsMenuScene() override;

    void Load() override;
    void Update(float dt) override;
    void Unload() override; // the menu unload: the music plays on
    // Losing the focus pauses every sound; regaining it resumes them.
    void OnWindowFocus(int focused);

    // The parts of Load: the batches (nothing without a renderer) and the
    // widgets and handlers, which need no GL context.
    void LoadBatches();
    void LoadWidgets();

    DYMenuButton& ApplyButton() const { return optionsMenu->Button(0); }
    DYMenuButton& MainMenuButton() const { return optionsMenu->Button(1); }
    DYMenuButton& ControlsButton() const { return optionsMenu->Button(2); }
    DYMenuButton& YesButton() const { return confirmMenu->Button(0); }
    DYMenuButton& NoButton() const { return confirmMenu->Button(1); }

    std::shared_ptr<DYUISliderBatch> sliderBatch;
    std::shared_ptr<DYMenuInputHandler> confirmInputHandler;
    std::shared_ptr<DYOptionsInputHandler> optionsInputHandler;
    std::shared_ptr<DYMenuButtonBatch> menuButtonBatch;
    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    std::unique_ptr<DYMenuGroup> optionsMenu; // Master, BGM, SFX, Fullscreen; Apply, Main menu, Controls
    std::unique_ptr<DYMenuGroup> confirmMenu; // Yes, No
    std::shared_ptr<DYUIDialogBatch> labelBatch;
    std::shared_ptr<DYUIDialogBatch> promptBatch;
    DYBackground backgrounds[3];
    DYUIDialog applyPrompt;
    DYUIDialog unsavedPrompt;
    DYUIDialog labels[kOptionRows];
    bool changed = false;
    bool saved = true;
    SettingsSnapshot snapshot;
    DYControlsPage controlsPage;

private:
    DYOptionsPanel Panel();
};

} // namespace DY
