// The main menu, the hub of the game: Play, How to play, Options, Credits
// and Exit slide in from the left over the stage-1 backdrop, the cursor
// follows the selection once Play has arrived, the selected button sparks,
// the title logo lights up, and Exit asks Yes / No before the program ends.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/scene.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBoxComputeBatch;
class DYMenuButtonBatch;
class DYBackgroundBatch;
class DYMenuLogoBatch;
class DYUIDialogBatch;

class DYMainMenuScene : public VOREN::VNScene {
public:
    enum Button : std::uint16_t { Play = 0, HowToPlay = 1, Options = 2, Credits = 3, Exit = 4 };

    DYMainMenuScene();
    ~DYMainMenuScene() override;

    void Load() override;
    void Init() override;
    void Update(float dt) override;
    void Unload() override; // the menu unload: the music plays on
    // Losing the focus pauses every sound; regaining it resumes them.
    void OnWindowFocus(int focused);

    // The parts of Load: the batches (nothing without a renderer) and
    // everything else (widgets, handlers, music), which needs no GL context.
    void LoadBatches();
    void LoadWidgets();

    // The Exit button's Yes / No prompt, shown at once (with No selected).
    void OpenExitPrompt();
    bool ExitPromptOpen() const { return confirmMenu->active; }
    // Set before changing to the main menu: the menu arrives with its exit
    // prompt open (a close request from another screen).
    static bool openExitPromptOnArrival;

    std::shared_ptr<DYMenuInputHandler> mainInputHandler;
    std::shared_ptr<DYMenuInputHandler> confirmInputHandler;
    std::shared_ptr<DYBoxComputeBatch> boxBatch;
    std::shared_ptr<DYMenuButtonBatch> menuButtonBatch;
    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    std::shared_ptr<DYMenuLogoBatch> logoBatch;
    std::shared_ptr<DYUIDialogBatch> confirmLabelBatch;
    std::unique_ptr<DYMenuGroup> mainMenu;    // Play, How to play, Options, Credits, Exit
    std::unique_ptr<DYMenuGroup> confirmMenu; // Yes, No
    DYBackground backgrounds[3];
    DYUIDialog confirmExitLabel;
    DYMenuLogo logo;
    std::uint64_t bgm = 0;
};

} // namespace DY
