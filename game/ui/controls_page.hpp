// The Controls page, opened from the options menu and from the in-stage
// options overlay: every action with its key and its pad button, then
// "Reset to defaults" and "Back".
//
// Up / Down (keys, d-pad or stick) move; Confirm on an action waits for the
// next key or pad button and gives it to that action, swapping with the
// action that had it (controls.hpp); Escape cancels the wait. Each change is
// in force at once and written to its own line of the settings file, so it
// lasts whatever the rest of the options page does. Back (or Escape) closes
// the page and the owner's handler is current again.
//
// Drawn with the run-time text over a dark backdrop; without a renderer the
// page builds no batches and works all the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/input.hpp"
#include "game/data/controls.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYTextBatch;
class DYUIDialogBatch;

// What a key or pad button is called on screen: the layout's letter where
// GLFW knows it (an AZERTY board's A where a QWERTY one has Q), else our name.
std::string KeyDisplayName(int key);
std::string PadButtonDisplayName(int button);

class DYControlsPage {
public:
    static constexpr std::size_t kResetRow = kActionCount;
    static constexpr std::size_t kBackRow = kActionCount + 1;
    static constexpr std::size_t kRowCount = kActionCount + 2;

    // Registers the backdrop and text batches (nothing without a renderer).
    void BuildBatches();

    // Makes the page's handler current; returnHandler comes back on Close.
    void Open(std::shared_ptr<VOREN::VNInputHandler> returnHandler);
    void Close();
    // One frame while open: queues the page's text.
    void Update(float dt);
    // The options screens' frame for the page: while it is open it runs and
    // has the frame; an activated Controls button opens it (returnHandler
    // comes back on Close) and has the frame too. False: the screen goes on.
    bool TakesFrame(DYMenuButton& controlsButton, std::shared_ptr<VOREN::VNInputHandler> returnHandler, float dt);

    // The page's input, as its handler hands it on.
    void OnKey(int key, int action);
    void OnPadButton(int button, int action);

    bool open = false;
    bool waiting = false;     // for the next key or button of the selected action
    std::size_t selected = 0; // row
    std::string notice;       // one line under the rows: what the last choice did
    std::shared_ptr<DYTextBatch> text;
    std::shared_ptr<DYUIDialogBatch> backdropBatch;
    DYUIDialog backdrop;
    std::shared_ptr<VOREN::VNInputHandler> handler;
    std::shared_ptr<VOREN::VNInputHandler> returnHandler;

private:
    void Move(int by);
    void Choose();
    // Writes the line of every action whose binding differs from before.
    void Save(const DYBindings& before);
    void Draw();
};

} // namespace DY
