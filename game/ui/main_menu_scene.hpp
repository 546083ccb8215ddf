// The main menu, the hub of the game: Play, How to play, Options, Credits,
// Replays, High scores, Practice and Exit slide in from the left over the
// stage-1 backdrop, the cursor follows the selection once Play has arrived,
// the selected button sparks, the title logo lights up, and Exit asks Yes /
// No before the program ends. Play asks for the difficulty (Normal selected);
// Practice offers the stages cleared once.
//
// The entries are the Button list and kEntryPictures: a new entry is a name
// before Exit, its picture, and its case in Update.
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
class DYTextBatch;

class DYMainMenuScene : public VOREN::VNScene {
public:
    enum Button : std::uint16_t {
        Play,
        HowToPlay,
        Options,
        Credits,
        Replays,
        HighScores,
        Practice,
        Exit, // always the last: Up from Play wraps to it
        kEntryCount
    };
    static const char* const kEntryPictures[kEntryCount];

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

    // A row of buttons asked after an entry: shown with the menu hidden.
    void OpenPrompt(DYMenuGroup& prompt, const std::shared_ptr<DYMenuInputHandler>& handler);
    void ClosePrompt(DYMenuGroup& prompt, Button from);
    void UpdatePrompts(float dt);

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
    std::unique_ptr<DYMenuGroup> mainMenu;       // Play, How to play, Options, Credits, Exit
    std::unique_ptr<DYMenuGroup> confirmMenu;    // Yes, No
    std::unique_ptr<DYMenuGroup> difficultyMenu; // Easy, Normal, Hard
    std::unique_ptr<DYMenuGroup> practiceMenu;   // Stage 1, 2, 3
    std::shared_ptr<DYMenuInputHandler> difficultyInputHandler;
    std::shared_ptr<DYMenuInputHandler> practiceInputHandler;
    std::shared_ptr<DYTextBatch> textBatch;
    bool promptCancelled = false; // Escape on a prompt
    float lockedNoteTime = 0.0f;  // "not cleared yet" shown this long
    DYBackground backgrounds[3];
    DYUIDialog confirmExitLabel;
    DYMenuLogo logo;
    std::uint64_t bgm = 0;
};

} // namespace DY
