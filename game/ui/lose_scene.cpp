// The lose screen.
#include "game/ui/lose_scene.hpp"

#include <string>
#include <vector>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/text_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/run.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Runs the screen after a lost run, which has two phases sharing one input slot. Load builds the
// buttons and installs the menu's handler; Init then starts the music and, if the score earns a
// place, hands input to the initials entry instead. Update draws the entry until it is confirmed,
// records the score, gives input back to the menu and from then on acts on the buttons. Init must
// follow Load, because it uses the menu and music that Load creates.
constexpr DYBatchSlot kButtonBatch{1}; // after the backdrop
} // namespace

DYLoseScene::DYLoseScene() : loseMenu(std::make_unique<DYMenuGroup>(0, 2)) {}

DYLoseScene::~DYLoseScene() = default;

void DYLoseScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

void DYLoseScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    backgroundBatch =
        AddSceneRenderBatch<DYBackgroundBatch>(std::vector<std::string>{"resources/LoseScreen.png"}, false);
    menuButtonBatch = AddSceneRenderBatch<DYMenuButtonBatch>(
        std::vector<std::string>{"resources/RetryButton.png", "resources/MainMenuButton.png", "resources/Cursor.png",
                                 "resources/YesButton.png", "resources/NoButton.png"});

    for (std::uint16_t j = 0; j < 2; ++j) {
        DYMenuButton& button = loseMenu->Button(j);
        button.SetBatch(kButtonBatch);
        // The buttons take layers 0 and 1 and the cursor below takes 2, so each has its own within
        // the shared batch.
        button.SetLayer(static_cast<float>(j));
        // Puts the two buttons at x = -0.5 and x = 0.3.
        button.PlaceAt(vec2(0.8f * static_cast<float>(j) - 0.5f, -0.6f));
        button.Transform().SetScale(0.35f, 0.35f);
    }
    DYCursor& cursor = loseMenu->Cursor();
    cursor.SetBatch(kButtonBatch);
    cursor.SetLayer(2.0f);
    cursor.Transform().SetScale(0.2f, 0.2f);
    cursor.SetState(Selected);
    cursor.selectedIndex = Retry;
    loseMenu->UpdateSelection();
    // Starts the cursor on its target, so it doesn't slide in from elsewhere on the first frames.
    // The target is read only after the selection has been updated.
    cursor.PlaceAt(cursor.target);

    textBatch = AddSceneRenderBatch<DYTextBatch>();
    bgm = audioSystem.LoadSound("resources/Audio/BGM/SCI-FI-SPACE-STATION_GEN-HDF-20810.ogg", true);

    // Kept as a member as well, because Init may replace the active handler and Update has to
    // restore this one.
    menuInputHandler = std::make_shared<DYMenuInputHandler>(loseMenu.get(), true, nullptr, MainMenu);
    inputHandler = menuInputHandler;
}

void DYLoseScene::Init() {
    audioSystem.PlayMusic(bgm);
    ending.Begin();
    time = 0.0f;
    if (ending.Entering()) {
        // The menu stays inactive while letters are typed, since Enter and the arrows belong to
        // the entry then.
        loseMenu->SetActive(false);
        inputHandler = ending.handler;
    }
}

void DYLoseScene::Update(float dt) {
    time += dt;
    // A slow frame runs several updates before it draws: only the last one's text stays.
    if (textBatch) textBatch->Clear();
    // Returns before the button checks below, so neither button can take effect during entry.
    if (ending.Entering()) {
        ending.entry.Draw(textBatch.get(), vec2(0.0f, -0.62f), time);
        ending.Draw(textBatch.get(), vec2(0.0f, -0.86f), time);
        return;
    }
    if (ending.Confirmed()) {
        // Just confirmed: into the table, and the buttons back.
        ending.Update();
        // Undoes what Init did for the entry. Confirmed is false after the update above, so this
        // happens once.
        loseMenu->SetActive(true);
        loseMenu->UpdateSelection();
        inputHandler = menuInputHandler;
    }
    // Comes after the score is recorded, so the place in the table shows in the same update as the
    // confirmation.
    ending.Draw(textBatch.get(), vec2(0.0f, -0.86f), time);
    loseMenu->Cursor().MoveToTarget(dt);
    // The stage that was lost is made anew and starts from its first wave,
    // and from the score it began with.
    if (loseMenu->Button(Retry).State() == Activated) {
        SceneFlow::RetryStage();
    }
    if (loseMenu->Button(MainMenu).State() == Activated) SceneFlow::ToMainMenu();
}

} // namespace DY
