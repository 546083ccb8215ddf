// The Replays screen, from the main menu: the saved replays (each stage
// played, each whole game won) newest first, one row each with the stage,
// difficulty, score, date and length, over the menu's backdrop and music.
// Up / Down choose (Page Up / Page Down a screen at a time) and the list
// scrolls past the ten rows it shows; Enter or Space watches the replay in
// the stage's own scenes, and watching ends back here. A file that cannot
// be read stands in the list as unreadable, with its name. Escape goes
// back to the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/scene.hpp"
#include "game/gameplay/action_input.hpp"
#include "game/stages/replay_library.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBackgroundBatch;
class DYTextBatch;

class DYReplaysInputHandler : public DYActionInputHandler {
public:
    DYReplaysInputHandler() : DYActionInputHandler(DYInputScreen::Menu) {}
    void OnAction(DYAction action, int glfwAction) override;
    bool OnRawKey(int key, int glfwAction) override;
    int move = 0;        // rows asked for since the last frame (held keys repeat)
    bool choose = false; // watch the selected replay
    bool leave = false;  // back to the menu
};

class DYReplaysScene : public VOREN::VNScene {
public:
    static constexpr int kRowsShown = 10;

    void Load() override;
    void Update(float dt) override;
    void Unload() override; // the menu unload: the music plays on
    void OnWindowFocus(int focused);

    // The rows: the folder as Load read it.
    std::vector<DYReplayListing> replays;
    int selected = 0;
    int top = 0;      // the first row shown
    std::string note; // why the last choice or watching did not play

    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    std::shared_ptr<DYTextBatch> textBatch;
    DYBackground backgrounds[3];
    std::shared_ptr<DYReplaysInputHandler> keys;

    // The replay last chosen: the list opens on it again after watching.
    static std::string lastChosen;

private:
    void Choose();
    void Draw();
};

// The text of a row's columns, for the screen and its tests.
struct DYReplayRow {
    std::string stage, difficulty, score, date, length;
};
DYReplayRow DescribeReplay(const DYReplayListing& listing);

} // namespace DY
