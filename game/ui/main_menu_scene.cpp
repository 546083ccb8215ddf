// The main menu: layout, arrival animation, exit confirmation and the
// transitions to the other scenes.
#include "game/ui/main_menu_scene.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/menu_logo_batch.hpp"
#include "game/batches/particle_batches.hpp"
#include "game/batches/text_batch.hpp"
#include "game/data/high_scores.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {
namespace {

const std::vector<std::string> kStage1Backdrop = {"resources/BG_S1_Sky.png", "resources/BG_S1_MG01.png",
                                                  "resources/BG_S1_FG.png"};

// Each slot number is the position of its batch in the order LoadBatches adds the render batches:
// background 0, buttons 1, logo 2, confirm label 3, text 4. Adding or moving one there shifts the
// slots after it.
constexpr DYBatchSlot kBackgroundBatch{0}, kButtonBatch{1}, kConfirmLabelBatch{3};
constexpr float kButtonScale = 0.35f;

// Layers of the button batch after the entries' pictures.
constexpr float kCursorLayer = DYMainMenuScene::kEntryCount;
// A layer is an index into the picture list built in LoadBatches. With 8 entries the cursor is 8,
// Yes 9, No 10, Easy 11 to Hard 13, and Stage 1 to Stage 3 are 14 to 16. A new picture in the
// middle of kPromptPictures moves the offsets below it.
constexpr float kYesLayer = kCursorLayer + 1.0f;
constexpr float kEasyLayer = kCursorLayer + 3.0f;
constexpr float kStage1Layer = kCursorLayer + 6.0f;
const char* const kPromptPictures[] = {
    "resources/Cursor.png",       "resources/YesButton.png",    "resources/NoButton.png",
    "resources/EasyButton.png",   "resources/NormalButton.png", "resources/HardButton.png",
    "resources/Stage1Button.png", "resources/Stage2Button.png", "resources/Stage3Button.png"};

// The five designed entries keep their 0.25 spacing from y = 0.3; more
// entries share the same column down to y = -0.8.
float EntrySpacing() {
    const float n = static_cast<float>(DYMainMenuScene::kEntryCount);
    // With 8 entries the step is 1.1 / 7, about 0.157, so the last one lands at 0.3 - 1.1 = -0.8.
    // The first branch also keeps a single entry from dividing by zero.
    return n <= 5.0f ? 0.25f : 1.1f / (n - 1.0f);
}

} // namespace

// The order must be that of the Button enum, because LoadWidgets gives button i the layer i and so
// the picture i.
const char* const DYMainMenuScene::kEntryPictures[kEntryCount] = {
    "resources/PlayButton.png",     "resources/HowToPlayButton.png", "resources/OptionsButton.png",
    "resources/CreditsButton.png",  "resources/ReplaysButton.png",   "resources/HighScoresButton.png",
    "resources/PracticeButton.png", "resources/ExitButton.png"};

// All four groups are built with 0 sliders. DYMenuInputHandler uses the cursor's index directly as
// a button number, which holds only without sliders in front of the buttons.
DYMainMenuScene::DYMainMenuScene()
    : mainMenu(std::make_unique<DYMenuGroup>(0, kEntryCount)),
      confirmMenu(std::make_unique<DYMenuGroup>(0, 2)),
      difficultyMenu(std::make_unique<DYMenuGroup>(0, 3)),
      practiceMenu(std::make_unique<DYMenuGroup>(0, 3)) {}

DYMainMenuScene::~DYMainMenuScene() = default;

void DYMainMenuScene::Unload() { MenuSceneUnload(); }

void DYMainMenuScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

void DYMainMenuScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    // The widgets refer to batches by slot number and not by pointer, so LoadWidgets can also run
    // where no batch was made.
    LoadBatches();
    LoadWidgets();
}

void DYMainMenuScene::LoadBatches() {
    backgroundBatch = AddSceneRenderBatch<DYBackgroundBatch>(kStage1Backdrop, true);
    std::vector<std::string> pictures(std::begin(kEntryPictures), std::end(kEntryPictures));
    // The entries' pictures come first and the prompts' follow, which is what lets kCursorLayer
    // equal kEntryCount.
    pictures.insert(pictures.end(), std::begin(kPromptPictures), std::end(kPromptPictures));
    menuButtonBatch = AddSceneRenderBatch<DYMenuButtonBatch>(pictures);
    logoBatch = AddSceneRenderBatch<DYMenuLogoBatch>(
        std::vector<std::string>{"resources/logo_transparent.png", "resources/logo_real.png"});
    confirmLabelBatch =
        AddSceneRenderBatch<DYUIDialogBatch>(std::vector<std::string>{"resources/Confirm_Quit_Label.png"}, true);
    textBatch = AddSceneRenderBatch<DYTextBatch>(); // batch 4: the prompts' titles and notes
    boxBatch = AddSceneComputeBatch<DYBoxComputeBatch>(2u, 256u);
}

void DYMainMenuScene::LoadWidgets() {
    // The buttons wait off screen to the left, each further out than the
    // one above, so they arrive one after another.
    const float spacing = EntrySpacing();
    for (std::uint16_t i = 0; i < kEntryCount; ++i) {
        DYMenuButton& button = mainMenu->Button(i);
        const float fi = static_cast<float>(i);
        button.SetBatch(kButtonBatch);
        button.SetLayer(fi);
        // Start and target share the same y, so a button slides in purely sideways. Play starts at
        // x = -3 and Exit, button 7, at -6.5.
        button.Transform().SetPosition(-3.0f - 0.5f * fi, 0.3f - spacing * fi);
        button.target = vec2(0.0f, 0.3f - spacing * fi);
        button.Transform().SetScale(kButtonScale, kButtonScale);
        button.BoxEmitter().boxMin = vec2(-0.18f, 0.06f);
        button.BoxEmitter().boxMax = vec2(0.18f, 0.07f);
        button.Signaler().signal = EmitterIdle;
    }
    // Only the state is set here. UpdateSelection would also start the sparks, which makes the
    // arrival test in Update fail, and would aim the cursor at Play's off-screen position.
    mainMenu->Button(Play).SetState(Selected);
    {
        DYCursor& cursor = mainMenu->Cursor();
        const DYMenuButton& play = mainMenu->Button(Play);
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(kCursorLayer);
        cursor.SetState(Activated);
        cursor.Transform().SetPosition(3.0f, 0.3f);
        // Measured from Play's target because Play itself is still off screen: 0 + 0.35 * 0.8 puts
        // the cursor at x = 0.28.
        cursor.target = vec2(play.target.x + play.Scale().x * 0.8f, play.target.y);
        cursor.Transform().SetScale(0.2f, 0.2f);
        cursor.BoxEmitter().boxMin = vec2(0.0f, -0.1f);
        cursor.BoxEmitter().boxMax = vec2(0.0f, 0.1f);
        cursor.Signaler().signal = EmitterIdle;
        cursor.Transform().active = false; // it waits for Play to arrive
    }

    for (std::uint16_t i = 0; i < 2; ++i) {
        DYMenuButton& button = confirmMenu->Button(i);
        button.SetBatch(kButtonBatch);
        button.SetLayer(kYesLayer + static_cast<float>(i));
        // Yes stands at x = -0.2 and No at 0.15.
        button.Transform().SetPosition(0.35f * static_cast<float>(i) - 0.2f, 0.0f);
        button.Transform().SetScale(0.25f, 0.25f);
        button.Signaler().signal = EmitterIdle;
        button.BoxEmitter().active = false;
    }
    {
        DYCursor& cursor = confirmMenu->Cursor();
        cursor.selectedIndex = 1; // No
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(kCursorLayer);
        cursor.SetState(Selected);
        cursor.Transform().SetScale(0.1f, 0.1f);
        cursor.Renderable().active = false;
        cursor.Signaler().signal = EmitterIdle;
        cursor.BoxEmitter().active = false;
        // Needs the index, positions and scales set above: No at 0.15 with scale 0.25 gives a
        // target of x = 0.35. PlaceAt then puts the cursor there at once, so it does not glide in
        // when the prompt first opens.
        confirmMenu->UpdateSelection();
        cursor.PlaceAt(cursor.target);
    }
    confirmMenu->SetActive(false);

    // The prompts: a row of three in the middle of the screen.
    const auto setUpRow = [](DYMenuGroup& row, float firstLayer, std::uint16_t selected) {
        for (std::uint16_t i = 0; i < 3; ++i) {
            DYMenuButton& button = row.Button(i);
            button.SetBatch(kButtonBatch);
            button.SetLayer(firstLayer + static_cast<float>(i));
            button.PlaceAt(vec2(0.5f * static_cast<float>(i) - 0.5f, 0.0f));
            button.Transform().SetScale(0.3f, 0.3f);
            button.Signaler().signal = EmitterIdle;
            button.BoxEmitter().active = false;
        }
        DYCursor& cursor = row.Cursor();
        cursor.selectedIndex = selected;
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(kCursorLayer);
        cursor.SetState(Selected);
        cursor.Transform().SetScale(0.1f, 0.1f);
        cursor.Signaler().signal = EmitterIdle;
        cursor.BoxEmitter().active = false;
        row.UpdateSelection();
        cursor.PlaceAt(cursor.target);
        row.SetActive(false);
    };
    setUpRow(*difficultyMenu, kEasyLayer, static_cast<std::uint16_t>(DYDifficulty::Normal));
    setUpRow(*practiceMenu, kStage1Layer, 0);
    // The handlers keep plain pointers to the groups and to promptCancelled, so they must not be
    // used after this scene is gone. Given a toggle, Back only flips the flag, and UpdatePrompts
    // does the closing.
    difficultyInputHandler = std::make_shared<DYMenuInputHandler>(difficultyMenu.get(), true, &promptCancelled);
    practiceInputHandler = std::make_shared<DYMenuInputHandler>(practiceMenu.get(), true, &promptCancelled);

    confirmExitLabel.SetBatch(kConfirmLabelBatch);
    confirmExitLabel.Transform().SetPosition(0.0f, 0.24f);
    confirmExitLabel.Transform().SetScale(0.8f, 0.29f);
    confirmExitLabel.SetAlpha(0.7f);
    confirmExitLabel.SetActive(false);

    // No toggle is given here, so Back selects and activates Exit, and Update answers that with
    // the exit prompt. In the prompt itself Back activates button 1, No.
    mainInputHandler = std::make_shared<DYMenuInputHandler>(mainMenu.get(), false, nullptr, Exit);
    confirmInputHandler = std::make_shared<DYMenuInputHandler>(confirmMenu.get(), true, nullptr, 1);

    bgm = audioSystem.LoadSound("resources/Audio/BGM/Menu.ogg", true);

    for (int i = 0; i < 3; ++i) {
        DYBackground& layer = backgrounds[i];
        DrawOnlyIn(layer.Renderable(), kBackgroundBatch);
        layer.Sprite().textureIndex = static_cast<float>(i);
        // The layers get z = -2.0, -1.99 and -1.98, so the sky, the middle ground and the
        // foreground never share a depth.
        layer.Transform().SetPosition(0.0f, 0.0f, static_cast<float>(i) * 0.01f - 2.0f);
    }

    inputHandler = mainInputHandler;
}

bool DYMainMenuScene::openExitPromptOnArrival = false;

void DYMainMenuScene::Init() {
    const DYMenuButton& play = mainMenu->Button(Play);
    mainMenu->Cursor().target = vec2(play.target.x + play.Scale().x * 0.8f, play.target.y);
    audioSystem.PlayMusic(bgm);
    if (openExitPromptOnArrival) {
        // The request is static and outlives the scene, so it is used up here. Otherwise every
        // later arrival would open the prompt too.
        openExitPromptOnArrival = false;
        OpenExitPrompt();
    }
}

void DYMainMenuScene::OpenExitPrompt() {
    // A second request while the prompt is open changes nothing, so the answer being chosen is
    // kept.
    if (confirmMenu->active) return;
    // Takes back the activation that led here. Update makes Exit Selected again when the answer is
    // No.
    mainMenu->Button(Exit).SetState(Idle);
    mainMenu->SetActive(false);
    confirmMenu->SetActive(true);
    for (std::uint16_t i = 0; i < 2; ++i) confirmMenu->Button(i).Renderable().active = true;
    confirmMenu->Cursor().Renderable().active = true;
    confirmExitLabel.SetActive(true);
    inputHandler = confirmInputHandler;
}

void DYMainMenuScene::Update(float dt) {
    DYMenuGroup& menu = *mainMenu;
    DYMenuButton& play = menu.Button(Play);
    DYCursor& cursor = menu.Cursor();

    // 1. Play has (almost) arrived: its sparks start and the cursor sets off.
    if (play.State() == Selected && play.Signaler().signal == EmitterIdle &&
        play.Position().x >= play.target.x - 0.1f) {
        // Setting the signal also makes the test above fail from the next update on, so this step
        // does not repeat while Play stays selected.
        play.Signaler().signal = EmitEveryFrame;
        cursor.Transform().active = true;
    }

    // 2. Everything glides toward its place.
    for (std::uint16_t i = 0; i < menu.buttonCount; ++i) menu.Button(i).MoveToTarget(dt);
    cursor.MoveToTarget(dt);

    // 3. The yes/no buttons never spark.
    for (std::uint16_t i = 0; i < 2; ++i) {
        // UpdateSelection makes the selected button spark at every cursor move, so the signal is
        // taken back in each update.
        confirmMenu->Button(i).Signaler().signal = EmitterIdle;
        confirmMenu->Button(i).BoxEmitter().active = false;
    }

    // 4. The exit confirmation.
    if (confirmMenu->active) {
        menu.Button(Exit).Signaler().signal = EmitterIdle;
        confirmMenu->Cursor().MoveToTarget(dt);
        if (confirmMenu->Button(0).State() == Activated) {
            quitRequested = true;
        } else if (confirmMenu->Button(1).State() == Activated) {
            // Left Activated, No would close the prompt again as soon as it reopened. The cursor
            // already stands on No, whether Confirm or Back chose it, so the next opening starts
            // there.
            confirmMenu->Button(1).SetState(Selected);
            menu.Button(Exit).SetState(Selected);
            menu.SetActive(true);
            // Exit is the selected button again, so it sparks again.
            menu.UpdateSelection();
            confirmMenu->SetActive(false);
            confirmExitLabel.SetActive(false);
            inputHandler = mainInputHandler;
        }
    }

    // 5. The buttons. An activation is acted on in the first frame that sees
    // it: the key may be up again already when a slow frame polls it.
    if (play.State() == Activated) OpenPrompt(*difficultyMenu, difficultyInputHandler);
    if (menu.Button(Practice).State() == Activated) OpenPrompt(*practiceMenu, practiceInputHandler);
    if (menu.Button(HighScores).State() == Activated) SceneFlow::ToHighScores();
    if (menu.Button(Replays).State() == Activated) SceneFlow::ToReplays();
    if (menu.Button(HowToPlay).State() == Activated) SceneFlow::ToHowToPlay();
    if (menu.Button(Options).State() == Activated) SceneFlow::ToOptions();
    if (menu.Button(Credits).State() == Activated) SceneFlow::ToCredits();
    if (menu.Button(Exit).State() == Activated) OpenExitPrompt();

    UpdatePrompts(dt);

    // 6. The title.
    logo.Animate(dt);
}

void DYMainMenuScene::OpenPrompt(DYMenuGroup& prompt, const std::shared_ptr<DYMenuInputHandler>& handler) {
    // If the entry stayed Activated, Update would reopen the prompt every frame and clear
    // promptCancelled before UpdatePrompts could read it, so Back would never close the prompt.
    for (std::uint16_t i = 0; i < mainMenu->buttonCount; ++i)
        if (mainMenu->Button(i).State() == Activated) mainMenu->Button(i).SetState(Selected);
    mainMenu->SetActive(false);
    prompt.SetActive(true);
    for (std::uint16_t i = 0; i < prompt.buttonCount; ++i) prompt.Button(i).Renderable().active = true;
    prompt.Cursor().Renderable().active = true;
    prompt.UpdateSelection();
    // The handler flips this flag instead of setting it, so it has to start from false for one
    // press of Back to mean cancel.
    promptCancelled = false;
    lockedNoteTime = 0.0f;
    inputHandler = handler;
}

// Hides the prompt and returns to the menu with the entry it came from selected. An entry's enum
// value serves directly as the cursor index because the main menu has no sliders.
void DYMainMenuScene::ClosePrompt(DYMenuGroup& prompt, Button from) {
    prompt.SetActive(false);
    mainMenu->SetActive(true);
    mainMenu->Cursor().selectedIndex = from;
    mainMenu->UpdateSelection();
    promptCancelled = false;
    inputHandler = mainInputHandler;
}

void DYMainMenuScene::UpdatePrompts(float dt) {
    // A slow frame runs several updates before it draws: only the last one's text stays.
    if (textBatch) textBatch->Clear();
    DYTextStyle title;
    title.height = 0.09f;
    title.align = DYTextAlign::Centre;
    title.glow = 0.5f;
    // Counts down in every update, with or without a prompt open, and stops at 0.
    lockedNoteTime = std::max(lockedNoteTime - dt, 0.0f);

    if (difficultyMenu->active) {
        difficultyMenu->Cursor().MoveToTarget(dt);
        if (textBatch) textBatch->Add("CHOOSE THE DIFFICULTY", vec2(0.0f, 0.3f), title);
        for (std::uint16_t i = 0; i < 3; ++i) {
            if (difficultyMenu->Button(i).State() != Activated) continue;
            difficultyMenu->Button(i).SetState(Selected);
            // The button's index is cast straight to the difficulty, so the row's order must stay
            // that of DYDifficulty.
            SceneFlow::NewGame(static_cast<DYDifficulty>(i));
            // Unloading a menu scene leaves the music playing for the next menu, so starting a
            // game has to stop it here.
            audioSystem.StopSound(bgm);
        }
        if (promptCancelled) ClosePrompt(*difficultyMenu, Play);
    }
    if (practiceMenu->active) {
        practiceMenu->Cursor().MoveToTarget(dt);
        // The qualifier is needed: inside this class plain HighScores is the menu entry, not the
        // function that returns the table.
        const DYHighScoreTable& table = DY::HighScores();
        if (textBatch) {
            textBatch->Add("PRACTICE A STAGE", vec2(0.0f, 0.3f), title);
            DYTextStyle note;
            note.height = 0.045f;
            note.align = DYTextAlign::Centre;
            note.colour = vec4(0.7f, 0.76f, 0.9f, 1.0f);
            for (int s = 1; s <= 3; ++s)
                if (!table.Cleared(s))
                    textBatch->Add("NOT CLEARED YET", vec2(0.5f * static_cast<float>(s) - 1.0f, -0.2f), note);
            note.height = 0.04f;
            textBatch->Add(lockedNoteTime > 0.0f ? "CLEAR A STAGE ONCE TO PRACTISE IT"
                                                 : "SCORES OF PRACTICE RUNS ENTER NO TABLE",
                           vec2(0.0f, -0.4f), note);
        }
        for (std::uint16_t i = 0; i < 3; ++i) {
            if (practiceMenu->Button(i).State() != Activated) continue;
            practiceMenu->Button(i).SetState(Selected);
            const int stage = i + 1;
            if (!table.Cleared(stage)) {
                // The notes for this update are already written above, so the changed line appears
                // from the next update and stays for about two seconds. The prompt remains open.
                lockedNoteTime = 2.0f;
                continue;
            }
            // The music stops only when PracticeStage returns true; otherwise the menu keeps
            // playing it.
            if (SceneFlow::PracticeStage(stage)) audioSystem.StopSound(bgm);
        }
        if (promptCancelled) ClosePrompt(*practiceMenu, Practice);
    }
}

} // namespace DY
