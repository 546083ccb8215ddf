// The options panel a paused stage or cutscene opens over its pause menu:
// the same four settings as the options menu scene (master, music and effects
// volume, fullscreen) with Apply and Back. A change is heard and seen at
// once; only Apply (confirmed with Yes) writes the settings file, and Back
// with unsaved changes asks whether to discard them, restoring the settings
// as last saved. Controls opens the Controls page over the stage.
//
// The pause menu owns one and builds it in Load after the scene's batches,
// closed; its Options button opens it, and it runs Update while open.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/input.hpp"
#include "engine/math/math.hpp"
#include "game/ui/options_panel.hpp"

namespace DY {

class DYOptionsOverlay {
public:
    // Its own four, then the Controls page's backdrop and text.
    static constexpr std::uint32_t kBatchCount = 6;
    // The options panel it stands on (the pause menu's), about the
    // overlay's centre: from the pause title's place down past the button
    // row, so the prompts have a place of their own below the last row; and
    // from left of the labels to right of the Graphics row's preset name and
    // of Controls, the button row's last stop, centred on that row.
    static constexpr VOREN::vec2 kPanelOffset{0.1f, -0.14f};
    static constexpr VOREN::vec2 kPanelScale{1.2f, 1.48f};

    DYOptionsOverlay();

    // Registers the overlay's four batches after lastBatchIndex (labels,
    // sliders, prompts, buttons: lastBatchIndex + 1 .. + 4, lifted in the draw
    // order), lays the widgets out around centre at the given size, and takes
    // the live settings as the saved ones. returnHandler becomes current when
    // the overlay closes (the scene's pause-menu handler).
    void Build(VOREN::vec2 centre, VOREN::vec2 size, std::shared_ptr<VOREN::VNInputHandler> returnHandler,
               std::uint32_t lastBatchIndex);
    // The batch half of Build alone; nothing happens without a renderer.
    void BuildBatches(std::uint32_t lastBatchIndex);
    // The widget half of Build alone (it needs no GL context).
    void BuildWidgets(VOREN::vec2 centre, VOREN::vec2 size, std::shared_ptr<VOREN::VNInputHandler> returnHandler,
                      std::uint32_t lastBatchIndex);

    // Shows or hides the labels, sliders, buttons and options cursor with
    // the first slider selected; the yes/no prompt is always hidden.
    void SetOpen(bool open);
    // One paused frame with the overlay open; dt is frameDelta, because the
    // game clock stands still.
    void Update(float dt);
    void RestoreReturnHandler();

    DYMenuButton& BackButton() const { return panel.LeaveButton(); }

    DYOptionsPanel panel; // Back is its leave button
    std::shared_ptr<VOREN::VNInputHandler> returnHandler;
    bool open = true;
};

} // namespace DY
