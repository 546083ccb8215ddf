// The pause menu every stage and cutscene holds: while the scene is paused
// the game clock stops, the music is muffled, the field is dimmed, and the
// menu offers Resume, Options (the options overlay) and Main menu (after a
// yes/no confirmation). Widgets move and fade with frameDelta, because the
// scene's own time step is 0.
//
// The scene builds it in Load (Build, CreateInputHandlers, BuildOptionsOverlay,
// PlaceDim) and calls Update every frame, paused or not.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/input.hpp"
#include "engine/math/math.hpp"
#include "game/batches/batch_slot.hpp"
#include "game/batches/batch_support.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "game/ui/options_overlay.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

// Where the pause title ("resources/Pause_Panel.png") stands while the pause
// menu is up: centred above the pause panel (whose top edge is at 0.45),
// clear of the buttons and below the wave banner (0.8).
inline constexpr VOREN::vec2 kPauseTitlePosition{0.0f, 0.6f};

// The scene's batches the pause menu draws with.
struct DYPauseMenuBatches {
    DYBatchSlot buttons;      // Resume, Options, Main menu, the cursor, Yes, No
    DYBatchSlot panels;       // the blank panel picture
    DYBatchSlot confirmLabel; // the quit question
    DYBatchSlot title;        // the banners; layer 2 is the pause title
};

class DYPauseMenu {
public:
    ~DYPauseMenu();

    // Load: the panels, the title, the pause and confirm menus and the
    // quit question placed on their batches, all hidden.
    void Build(const DYPauseMenuBatches& batches);
    // After Build: the handlers of the two menus (Escape on the pause menu
    // resumes).
    void CreateInputHandlers();
    // The options overlay, its batches after lastBatch, built closed;
    // the pause menu's handler comes back when it closes.
    void BuildOptionsOverlay(VOREN::vec2 centre, DYBatchSlot lastBatch);
    // The dim over the field, on the batch drawn just under the menu.
    void PlaceDim(DYBatchSlot batch);

    // Every frame: the paused frame while paused, otherwise the running
    // state put back.
    void Update();

    DYMenuButton& ResumeButton() const { return menu->Button(0); }
    DYMenuButton& OptionsButton() const { return menu->Button(1); }
    DYMenuButton& MainMenuButton() const { return menu->Button(2); }

    bool paused = false;
    std::unique_ptr<DYMenuGroup> menu;        // Resume, Options, Main menu
    std::unique_ptr<DYMenuGroup> confirmMenu; // Yes, No
    DYUIDialog title;                         // "PAUSED", above the panel
    DYUIDialog dim;                           // over the field, under the menu
    DYUIDialog confirmExitLabel;
    std::array<DYUIDialog, 3> panels; // pause, options, confirm
    // The scene's play handler, current again when play resumes.
    std::shared_ptr<VOREN::VNInputHandler> playInputHandler;
    std::shared_ptr<DYMenuInputHandler> pauseInputHandler;
    std::shared_ptr<DYMenuInputHandler> confirmInputHandler;
    std::unique_ptr<DYOptionsOverlay> optionsOverlay;
    // The pictures of the batches only the pause menu draws (made
    // WhenShown): made when the game pauses, given back when play resumes.
    std::vector<DYBatchPictures*> pictures;

private:
    // One paused frame: muffle, dim the field, run the overlay or show the
    // pause menu, stop the clock for the next frames, then act on Resume,
    // Options, Main menu and the confirmation's Yes / No.
    void PausedFrame();
    // Makes or gives back `pictures` as the game pauses or resumes.
    void KeepPicturesFor(bool shown);
    bool picturesShown = false;
    // The frame after play resumed (and every running frame): the play
    // handler is current, nothing is muffled, the pause menu is reset and
    // hidden, the title fades out, the field is no longer dimmed, and the
    // clock runs.
    void RestoreRunningState();
};

} // namespace DY
