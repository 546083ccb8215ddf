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
#include "game/ui/options_panel.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBackgroundBatch;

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

    DYMenuButton& MainMenuButton() const { return panel.LeaveButton(); }

    DYOptionsPanel panel; // Main menu is its leave button
    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    DYBackground backgrounds[3];
};

} // namespace DY
