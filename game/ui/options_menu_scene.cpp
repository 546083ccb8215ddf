// The options menu scene: layout, live preview and the two prompts.
#include "game/ui/options_menu_scene.hpp"

#include <string>
#include <vector>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/batches/ui_slider_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {
namespace {

constexpr std::uint32_t kBackgroundBatch = 0, kLabelBatch = 1, kSliderBatch = 2, kPromptBatch = 3, kButtonBatch = 4;

} // namespace

DYOptionsMenuScene::DYOptionsMenuScene()
    : optionsMenu(std::make_unique<DYMenuGroup>(kOptionRows, 3)), confirmMenu(std::make_unique<DYMenuGroup>(0, 2)) {}

DYOptionsMenuScene::~DYOptionsMenuScene() = default;

void DYOptionsMenuScene::Unload() { MenuSceneUnload(); }

void DYOptionsMenuScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

void DYOptionsMenuScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    LoadBatches();
    LoadWidgets();
}

void DYOptionsMenuScene::LoadBatches() {
    backgroundBatch = AddSceneRenderBatch<DYBackgroundBatch>(
        std::vector<std::string>{"resources/BG_S1_Sky.png", "resources/BG_S1_MG01.png", "resources/BG_S1_FG.png"},
        true);
    labelBatch = AddSceneRenderBatch<DYUIDialogBatch>(
        std::vector<std::string>{"resources/Master_Label.png", "resources/BGM_Label.png", "resources/SFX_Label.png",
                                 "resources/Fullscreen_Label.png", "resources/Graphics_Label.png",
                                 "resources/Frame_Rate_Label.png"},
        true);
    sliderBatch = AddSceneRenderBatch<DYUISliderBatch>(std::uint8_t{kOptionRows});
    promptBatch = AddSceneRenderBatch<DYUIDialogBatch>(
        std::vector<std::string>{"resources/Apply_Settings_Label.png", "resources/Unsaved_Changes_Label.png",
                                 "resources/Settings_Not_Saved_Label.png"},
        true);
    menuButtonBatch = AddSceneRenderBatch<DYMenuButtonBatch>(
        std::vector<std::string>{"resources/ApplyButton.png", "resources/MainMenuButton.png", "resources/Cursor.png",
                                 "resources/YesButton.png", "resources/NoButton.png", "resources/ControlsButton.png"});
    controlsPage.BuildBatches();
}

void DYOptionsMenuScene::LoadWidgets() {
    snapshot = EngineLiveSettings().Snapshot();

    DYUIDialog* prompts[2] = {&applyPrompt, &unsavedPrompt};
    // Between the last row (down to -0.4) and the yes/no row (-0.7).
    const vec2 promptScales[2] = {vec2(0.6f, 0.2f), vec2(0.44f, 0.2f)};
    for (int k = 0; k < 2; ++k) {
        DYUIDialog& prompt = *prompts[k];
        prompt.SetBatch(kPromptBatch);
        prompt.SetLayer(static_cast<float>(k));
        prompt.SetAlpha(0.7f);
        prompt.Transform().SetPosition(-0.01f, -0.52f);
        prompt.Transform().SetScale(promptScales[k].x, promptScales[k].y);
        prompt.SetActive(false);
    }

    // The Graphics and Show frame rate rows follow the four, the same apart;
    // the switch labels are the wider pictures.
    for (int i = 0; i < kOptionRows; ++i) {
        DYUIDialog& label = labels[i];
        label.SetBatch(kLabelBatch);
        label.SetLayer(static_cast<float>(i));
        label.Transform().SetPosition(-0.3f, 0.4f - 0.15f * static_cast<float>(i));
        label.Transform().SetScale(0.35f, 0.35f);
        label.SetAlpha(0.8f);
    }
    labels[3].Transform().SetScale(0.55f, 0.55f);
    labels[kFrameRateRow].Transform().SetScale(0.55f, 0.55f);

    for (std::uint16_t i = 0; i < 2; ++i) {
        DYMenuButton& button = confirmMenu->Button(i);
        button.SetBatch(kButtonBatch);
        button.SetLayer(3.0f + static_cast<float>(i));
        button.PlaceAt(vec2(static_cast<float>(i) - 0.5f, -0.7f));
        button.Transform().SetScale(0.5f, 0.5f);
        button.Signaler().active = false;
    }
    {
        DYCursor& cursor = confirmMenu->Cursor();
        cursor.SetState(Selected);
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(2.0f);
        cursor.Transform().SetScale(0.2f, 0.2f);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 1;
        confirmMenu->UpdateSelection();
        cursor.PlaceAt(cursor.target);
    }
    confirmMenu->SetActive(false);

    for (std::uint16_t i = 0; i < kOptionRows; ++i) {
        DYUISlider& slider = optionsMenu->Slider(i);
        slider.Renderable().batches.assign(1, kSliderBatch);
        slider.Slider().minValue = 0.0f;
        slider.Slider().maxValue = 1.0f;
        const float y = 0.4f - 0.15f * static_cast<float>(i);
        if (i < 3 || i == kGraphicsRow) {
            slider.Transform().SetPosition(0.2f, y);
            slider.Transform().SetScale(0.55f, 0.1f);
        } else {
            slider.Transform().SetPosition(0.2f, y);
            slider.Transform().SetScale(0.1f, 0.1f);
            slider.Slider().onOffSwitch = true;
        }
    }
    ConfigureExtraRows(*optionsMenu);
    SetSliders(*optionsMenu, snapshot);
    for (std::uint16_t i = 0; i < 2; ++i) {
        DYMenuButton& button = optionsMenu->Button(i);
        const float fi = static_cast<float>(i);
        button.SetBatch(kButtonBatch);
        button.SetLayer(fi);
        button.Transform().SetPosition(-3.2f - 0.5f * fi, -0.7f);
        button.target = vec2(fi - 0.5f, -0.7f);
        button.Transform().SetScale(0.5f, 0.5f);
        button.Signaler().active = false;
    }
    {
        // Right of Main menu, the last stop of the button row.
        DYMenuButton& controls = ControlsButton();
        controls.SetBatch(kButtonBatch);
        controls.SetLayer(5.0f);
        controls.Transform().SetPosition(-4.2f, -0.7f);
        controls.target = vec2(1.5f, -0.7f);
        controls.Transform().SetScale(0.5f, 0.5f);
        controls.Signaler().active = false;
    }
    optionsMenu->Slider(0).SetState(Selected);
    ApplyButton().Signaler().signal = EmitterIdle;
    {
        DYCursor& cursor = optionsMenu->Cursor();
        const DYUISlider& first = optionsMenu->Slider(0);
        cursor.SetState(Activated);
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(2.0f);
        cursor.Transform().SetPosition(3.2f, -0.7f);
        cursor.target = vec2(first.Transform().position.x + first.Transform().scale.x * 0.8f,
                             first.Transform().position.y);
        cursor.Transform().SetScale(0.2f, 0.2f);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 0;
    }

    optionsInputHandler = std::make_shared<DYOptionsInputHandler>(optionsMenu.get(), &changed);
    optionsInputHandler->kinds = OptionRowKinds();
    optionsInputHandler->extraButtons = 1; // Controls
    confirmInputHandler = std::make_shared<DYMenuInputHandler>(confirmMenu.get(), true, nullptr, 1);
    inputHandler = optionsInputHandler;

    for (int i = 0; i < 3; ++i) {
        DYBackground& layer = backgrounds[i];
        layer.Renderable().batches.assign(1, kBackgroundBatch);
        layer.Sprite().textureIndex = static_cast<float>(i);
        layer.Transform().SetPosition(0.0f, 0.0f, static_cast<float>(i) * 0.01f - 2.0f);
    }
}

DYOptionsPanel DYOptionsMenuScene::Panel() {
    return {*optionsMenu, *confirmMenu, applyPrompt, unsavedPrompt, changed, saved, snapshot,
            optionsInputHandler, confirmInputHandler};
}

void DYOptionsMenuScene::Update(float dt) {
    // Each rebinding is saved as it is made: it is never an unsaved change.
    snapshot.extras.bindings = LiveBindings();
    if (controlsPage.TakesFrame(ControlsButton(), optionsInputHandler, dt)) return;

    const DYOptionsPanel panel = Panel();
    panel.MoveWidgets(dt);
    ControlsButton().MoveToTarget(dt);
    panel.PreviewChanges();
    ShowGraphicsChoice(*optionsMenu, 0.06f);

    // Both prompts offer No first.
    if (panel.HandleApply(1)) return;
    if (MainMenuButton().State() == Activated) {
        if (saved) {
            SceneFlow::ToMainMenu();
        } else {
            panel.OpenPrompt(unsavedPrompt, 1);
            MainMenuButton().SetState(Selected);
        }
    }
    if (!confirmMenu->active) return;

    if (YesButton().State() == Activated) {
        confirmMenu->SetActive(false);
        applyPrompt.SetActive(false);
        ApplyButton().SetActive(true);
        MainMenuButton().SetActive(true);
        YesButton().SetState(Selected);
        confirmMenu->Cursor().selectedIndex = 1;
        confirmMenu->UpdateSelection();
        optionsMenu->Cursor().SetActive(true);
        if (ApplyButton().State() == Selected) {
            // A failed save is said; the live settings stay as chosen.
            panel.ShowSaveResult(SaveSettings(snapshot));
            saved = true;
            inputHandler = optionsInputHandler;
        } else if (MainMenuButton().State() == Selected) {
            // Leaving without saving: the settings as last saved come back.
            ApplySettings(snapshot);
            SceneFlow::ToMainMenu();
        }
    } else if (NoButton().State() == Activated) {
        panel.ClosePrompts();
        NoButton().SetState(Selected);
        confirmMenu->Cursor().selectedIndex = 1;
        confirmMenu->UpdateSelection();
    }
}

} // namespace DY
