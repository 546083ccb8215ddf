// The options menu scene: layout, live preview and the two prompts.
#include "game/ui/options_menu_scene.hpp"

#include <string>
#include <vector>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {
namespace {

// The backgrounds first, then the panel's four in the order it registers them.
constexpr DYBatchSlot kBackgroundBatch{0}, kLabelBatch{1}, kSliderBatch{2}, kPromptBatch{3}, kButtonBatch{4};

} // namespace

// Both prompts offer No first.
DYOptionsMenuScene::DYOptionsMenuScene() : panel(1, 0.06f) {}

DYOptionsMenuScene::~DYOptionsMenuScene() = default;

void DYOptionsMenuScene::Unload() { MenuSceneUnload(); }

void DYOptionsMenuScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

void DYOptionsMenuScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    // The widgets name their batches by the fixed slots 0 to 4, so nothing here registers a batch
    // between or ahead of these.
    LoadBatches();
    LoadWidgets();
}

void DYOptionsMenuScene::LoadBatches() {
    // The order of the pictures counts: LoadWidgets gives background i the texture index i, so
    // sky, middle ground and foreground are 0, 1 and 2.
    backgroundBatch = AddSceneRenderBatch<DYBackgroundBatch>(
        std::vector<std::string>{"resources/BG_S1_Sky.png", "resources/BG_S1_MG01.png", "resources/BG_S1_FG.png"},
        true);
    panel.BuildBatches("resources/MainMenuButton.png");
}

void DYOptionsMenuScene::LoadWidgets() {
    DYOptionsPanel& p = panel;
    // Taken before the sliders are set, since they start from it. The panel later compares each
    // change with it and goes back to it when changes are discarded.
    p.snapshot = EngineLiveSettings().Snapshot();

    DYUIDialog* prompts[2] = {&p.applyPrompt, &p.unsavedPrompt};
    // Between the last row (down to -0.4) and the yes/no row (-0.7).
    const vec2 promptScales[2] = {vec2(0.6f, 0.2f), vec2(0.44f, 0.2f)};
    for (int k = 0; k < 2; ++k) {
        DYUIDialog& prompt = *prompts[k];
        prompt.SetBatch(kPromptBatch);
        // The layer picks the picture in the prompt batch: 0 asks about applying, 1 about unsaved
        // changes. Layer 2 is the notice of a failed save, which borrows the apply prompt.
        prompt.SetLayer(static_cast<float>(k));
        prompt.SetAlpha(0.7f);
        prompt.Transform().SetPosition(-0.01f, -0.52f);
        prompt.Transform().SetScale(promptScales[k].x, promptScales[k].y);
        prompt.SetActive(false);
    }

    // The Graphics and Show frame rate rows follow the four, the same apart;
    // the switch labels are the wider pictures.
    for (int i = 0; i < kOptionRows; ++i) {
        DYUIDialog& label = p.labels[i];
        label.SetBatch(kLabelBatch);
        label.SetLayer(static_cast<float>(i));
        // Rows step down by 0.15 from 0.4, so row 5 stands at -0.35. The sliders below repeat this
        // formula, and both must change together to stay level.
        label.Transform().SetPosition(-0.3f, 0.4f - 0.15f * static_cast<float>(i));
        label.Transform().SetScale(0.35f, 0.35f);
        label.SetAlpha(0.8f);
    }
    p.labels[3].Transform().SetScale(0.55f, 0.55f);
    p.labels[kFrameRateRow].Transform().SetScale(0.55f, 0.55f);

    for (std::uint16_t i = 0; i < 2; ++i) {
        DYMenuButton& button = p.confirmMenu->Button(i);
        button.SetBatch(kButtonBatch);
        button.SetLayer(3.0f + static_cast<float>(i));
        button.PlaceAt(vec2(static_cast<float>(i) - 0.5f, -0.7f));
        button.Transform().SetScale(0.5f, 0.5f);
        button.Signaler().active = false;
    }
    {
        DYCursor& cursor = p.confirmMenu->Cursor();
        cursor.SetState(Selected);
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(2.0f);
        cursor.Transform().SetScale(0.2f, 0.2f);
        cursor.Signaler().active = false;
        // Index 1 is No, the answer the constructor also gives the panel. The cursor is placed at
        // its own target, so the selection is updated first.
        cursor.selectedIndex = 1;
        p.confirmMenu->UpdateSelection();
        cursor.PlaceAt(cursor.target);
    }
    p.confirmMenu->SetActive(false);

    for (std::uint16_t i = 0; i < kOptionRows; ++i) {
        DYUISlider& slider = p.optionsMenu->Slider(i);
        DrawOnlyIn(slider.Renderable(), kSliderBatch);
        slider.Slider().minValue = 0.0f;
        slider.Slider().maxValue = 1.0f;
        const float y = 0.4f - 0.15f * static_cast<float>(i);
        // The volumes (rows 0 to 2) and Graphics (row 4) get wide sliders; rows 3 and 5 become
        // small square switches.
        if (i < 3 || i == kGraphicsRow) {
            slider.Transform().SetPosition(0.2f, y);
            slider.Transform().SetScale(0.55f, 0.1f);
        } else {
            slider.Transform().SetPosition(0.2f, y);
            slider.Transform().SetScale(0.1f, 0.1f);
            slider.Slider().onOffSwitch = true;
        }
    }
    // Must follow the loop, which gave every row the range 0 to 1: this widens Graphics to 0 to 4.
    // The sliders are set after it, so that High, value 3, lies within the range.
    ConfigureExtraRows(*p.optionsMenu);
    SetSliders(*p.optionsMenu, p.snapshot);
    for (std::uint16_t i = 0; i < 2; ++i) {
        DYMenuButton& button = p.optionsMenu->Button(i);
        const float fi = static_cast<float>(i);
        button.SetBatch(kButtonBatch);
        button.SetLayer(fi);
        // Apply starts at -3.2 and the leave button at -3.7; the panel's Update glides them to
        // -0.5 and 0.5.
        button.Transform().SetPosition(-3.2f - 0.5f * fi, -0.7f);
        button.target = vec2(fi - 0.5f, -0.7f);
        button.Transform().SetScale(0.5f, 0.5f);
        button.Signaler().active = false;
    }
    {
        // Right of Main menu, the last stop of the button row.
        DYMenuButton& controls = p.ControlsButton();
        controls.SetBatch(kButtonBatch);
        // Layer 5 is the sixth picture of the button batch, after Apply, leave, cursor, Yes and
        // No.
        controls.SetLayer(5.0f);
        controls.Transform().SetPosition(-4.2f, -0.7f);
        controls.target = vec2(1.5f, -0.7f);
        controls.Transform().SetScale(0.5f, 0.5f);
        controls.Signaler().active = false;
    }
    p.optionsMenu->Slider(0).SetState(Selected);
    p.ApplyButton().Signaler().signal = EmitterIdle;
    {
        DYCursor& cursor = p.optionsMenu->Cursor();
        const DYUISlider& first = p.optionsMenu->Slider(0);
        cursor.SetState(Activated);
        cursor.SetBatch(kButtonBatch);
        cursor.SetLayer(2.0f);
        cursor.Transform().SetPosition(3.2f, -0.7f);
        // The cursor glides in from the right to 0.2 + 0.55 * 0.8 = 0.64, level with the first
        // row. That matches selected index 0 and the slider marked Selected above.
        cursor.target =
            vec2(first.Transform().position.x + first.Transform().scale.x * 0.8f, first.Transform().position.y);
        cursor.Transform().SetScale(0.2f, 0.2f);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 0;
    }

    p.CreateInputHandlers();
    // The handler exists only after the call above. Opening a prompt swaps in the yes/no handler,
    // and closing it brings this one back.
    inputHandler = p.optionsInputHandler;

    for (int i = 0; i < 3; ++i) {
        DYBackground& layer = backgrounds[i];
        DrawOnlyIn(layer.Renderable(), kBackgroundBatch);
        layer.Sprite().textureIndex = static_cast<float>(i);
        // Depths run -2.00, -1.99, -1.98, so each picture stands a little in front of the one
        // before.
        layer.Transform().SetPosition(0.0f, 0.0f, static_cast<float>(i) * 0.01f - 2.0f);
    }
}

void DYOptionsMenuScene::Update(float dt) {
    // Both ways of leaving end here. When changes are discarded, the panel has already made the
    // saved settings live again before it returns.
    if (panel.Update(dt) != DYOptionsPanel::Outcome::Stay) SceneFlow::ToMainMenu();
}

} // namespace DY
