// The in-stage options overlay: layout, opening and closing, and the paused
// frame with its apply and unsaved-changes prompts.
#include "game/ui/options_overlay.hpp"

#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/batches/ui_slider_batch.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {
namespace {
// Row heights over the panel's centre: the four designed rows where they
// always stood, then Graphics and Show frame rate in the room above the
// buttons.
float RowY(int row) {
    constexpr float kRows[kOptionRows] = {0.4f, 0.25f, 0.1f, -0.05f, -0.17f, -0.28f};
    return kRows[row];
}
} // namespace

DYOptionsOverlay::DYOptionsOverlay()
    : optionsMenu(std::make_unique<DYMenuGroup>(kOptionRows, 3)), confirmMenu(std::make_unique<DYMenuGroup>(0, 2)) {}

void DYOptionsOverlay::Build(vec2 centre, vec2 size, std::shared_ptr<VNInputHandler> returnHandler_,
                             std::uint32_t lastBatchIndex) {
    BuildBatches(lastBatchIndex);
    BuildWidgets(centre, size, std::move(returnHandler_), lastBatchIndex);
}

// Each batch is lifted in the draw order as soon as it is registered: labels
// to the front, then prompts, then sliders and buttons, all ahead of the
// scene's own batches.
void DYOptionsOverlay::BuildBatches(std::uint32_t a) {
    labelBatch = AddSceneRenderBatch<DYUIDialogBatch>(
        std::vector<std::string>{"resources/Master_Label.png", "resources/BGM_Label.png", "resources/SFX_Label.png",
                                 "resources/Fullscreen_Label.png", "resources/Graphics_Label.png",
                                 "resources/Frame_Rate_Label.png"},
        true);
    SetSceneDrawOrder(DYBatchSlot{a + 1}, 0);
    sliderBatch = AddSceneRenderBatch<DYUISliderBatch>(std::uint8_t{kOptionRows});
    SetSceneDrawOrder(DYBatchSlot{a + 2}, 2);
    promptBatch = AddSceneRenderBatch<DYUIDialogBatch>(
        std::vector<std::string>{"resources/Apply_Settings_Label.png", "resources/Unsaved_Changes_Label.png",
                                 "resources/Settings_Not_Saved_Label.png"},
        true);
    SetSceneDrawOrder(DYBatchSlot{a + 3}, 1);
    menuButtonBatch = AddSceneRenderBatch<DYMenuButtonBatch>(
        std::vector<std::string>{"resources/ApplyButton.png", "resources/BackButton.png", "resources/Cursor.png",
                                 "resources/YesButton.png", "resources/NoButton.png", "resources/ControlsButton.png"});
    SetSceneDrawOrder(DYBatchSlot{a + 4}, 2);
    controlsPage.BuildBatches();
}

void DYOptionsOverlay::BuildWidgets(vec2 c, vec2 s, std::shared_ptr<VNInputHandler> returnHandler_,
                                    std::uint32_t a) {
    returnHandler = std::move(returnHandler_);
    snapshot = EngineLiveSettings().Snapshot();
    const DYBatchSlot labelIndex{a + 1}, promptIndex{a + 3}, sliderIndex{a + 2}, buttonIndex{a + 4};

    // Prompts.
    DYUIDialog* prompts[2] = {&applyPrompt, &unsavedPrompt};
    // Between the fullscreen row (down to c.y - 0.08) and the yes/no row.
    const vec2 promptScales[2] = {vec2(0.9f * s.x, 0.35f * s.y), vec2(1.0f * s.x, 0.48f * s.y)};
    for (int k = 0; k < 2; ++k) {
        DYUIDialog& prompt = *prompts[k];
        prompt.SetBatch(promptIndex);
        prompt.SetLayer(static_cast<float>(k));
        prompt.Transform().SetPosition(c.x - 0.075f, c.y - 0.22f);
        prompt.Transform().SetScale(promptScales[k].x, promptScales[k].y);
        prompt.SetAlpha(0.7f);
        prompt.SetActive(false);
    }

    // Labels beside the sliders; the fullscreen label is the wider picture.
    for (int i = 0; i < kOptionRows; ++i) {
        DYUIDialog& label = labels[i];
        label.SetBatch(labelIndex);
        label.SetLayer(static_cast<float>(i));
        label.Transform().SetPosition(c.x - 0.3f, c.y + RowY(i));
        const float k = i == 3 || i == kFrameRateRow ? 0.6f : 0.4f;
        label.Transform().SetScale(k * s.x, k * s.y);
        label.SetAlpha(0.7f);
    }

    // Yes / No, standing where Apply / Back stand while the prompt is up.
    for (std::uint16_t j = 0; j < 2; ++j) {
        DYMenuButton& button = confirmMenu->Button(j);
        button.SetBatch(buttonIndex);
        button.SetLayer(static_cast<float>(3 + j));
        button.PlaceAt(vec2(c.x + 0.75f * static_cast<float>(j) * s.x - 0.275f, c.y - 0.4f));
        button.Transform().SetScale(0.5f * s.x, 0.5f * s.y);
        button.Signaler().active = false;
    }
    NoButton().SetState(Selected);
    {
        DYCursor& cursor = confirmMenu->Cursor();
        cursor.SetState(Activated);
        cursor.SetBatch(buttonIndex);
        cursor.SetLayer(2.0f);
        const DYMenuButton& no = NoButton();
        cursor.PlaceAt(vec2(no.Position().x + no.Scale().x * 0.8f, no.Position().y));
        cursor.Transform().SetScale(0.2f * s.x, 0.2f * s.y);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 1;
    }
    confirmMenu->SetActive(false);

    // The four sliders and Apply / Back. The sliders are drawn after the
    // scene's options panel, which stands at depth 0 as they would; lifted a
    // little in front of it they are not hidden by the depth test.
    constexpr float kSliderDepth = 0.01f;
    for (std::uint16_t j = 0; j < kOptionRows; ++j) {
        DYUISlider& slider = optionsMenu->Slider(j);
        DrawOnlyIn(slider.Renderable(), sliderIndex);
        slider.Slider().minValue = 0.0f;
        slider.Slider().maxValue = 1.0f;
        slider.Transform().SetPosition(c.x, c.y + RowY(j), kSliderDepth);
        if (j < 3 || j == kGraphicsRow)
            slider.Transform().SetScale(0.55f * s.x, 0.1f * s.y);
        else
            slider.Transform().SetScale(0.1f * s.x, 0.1f * s.y);
        slider.Slider().onOffSwitch = !(j < 3 || j == kGraphicsRow); // the switches are check boxes
    }
    ConfigureExtraRows(*optionsMenu);
    SetSliders(*optionsMenu, snapshot);
    for (std::uint16_t j = 0; j < 2; ++j) {
        DYMenuButton& button = optionsMenu->Button(j);
        button.SetBatch(buttonIndex);
        button.SetLayer(static_cast<float>(j));
        button.PlaceAt(vec2(c.x + 0.75f * static_cast<float>(j) * s.x - 0.275f, c.y - 0.4f));
        button.Transform().SetScale(0.5f * s.x, 0.5f * s.y);
        button.Signaler().active = false;
    }
    {
        // Right of Back, the last stop of the button row.
        DYMenuButton& controls = ControlsButton();
        controls.SetBatch(buttonIndex);
        controls.SetLayer(5.0f);
        controls.PlaceAt(vec2(c.x + 1.5f * s.x - 0.275f, c.y - 0.4f));
        controls.Transform().SetScale(0.5f * s.x, 0.5f * s.y);
        controls.Signaler().active = false;
    }
    optionsMenu->Slider(0).SetState(Selected);
    ApplyButton().Signaler().signal = EmitterIdle;
    {
        DYCursor& cursor = optionsMenu->Cursor();
        cursor.SetState(Activated);
        cursor.SetBatch(buttonIndex);
        cursor.SetLayer(2.0f);
        cursor.Transform().SetPosition(c.x + 3.0f, c.y - 0.4f);
        const DYUISlider& first = optionsMenu->Slider(0);
        cursor.target = vec2(first.Transform().position.x + first.Transform().scale.x * 0.8f,
                             first.Transform().position.y);
        cursor.Transform().SetScale(0.2f * s.x, 0.2f * s.y);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 0;
    }

    optionsInputHandler = std::make_shared<DYOptionsInputHandler>(optionsMenu.get(), &changed);
    optionsInputHandler->kinds = OptionRowKinds();
    optionsInputHandler->extraButtons = 1; // Controls
    confirmInputHandler = std::make_shared<DYMenuInputHandler>(confirmMenu.get(), true, nullptr, 1);
}

void DYOptionsOverlay::SetOpen(bool o) {
    open = o;
    for (DYUIDialog& label : labels) label.SetActive(o);

    YesButton().SetState(Selected);
    confirmMenu->Cursor().selectedIndex = 0;
    confirmMenu->UpdateSelection();
    confirmMenu->SetActive(false);

    optionsMenu->Slider(0).SetState(Selected);
    optionsMenu->Cursor().selectedIndex = 0;
    optionsMenu->UpdateSelection();
    optionsMenu->SetActive(o);
}

void DYOptionsOverlay::RestoreReturnHandler() {
    if (returnHandler) inputHandler = returnHandler;
}

DYOptionsPanel DYOptionsOverlay::Panel() {
    return {*optionsMenu, *confirmMenu, applyPrompt, unsavedPrompt, changed, saved, snapshot,
            optionsInputHandler, confirmInputHandler};
}

void DYOptionsOverlay::Update(float dt) {
    // Each rebinding is saved as it is made: it is never an unsaved change.
    snapshot.extras.bindings = LiveBindings();
    if (controlsPage.TakesFrame(ControlsButton(), optionsInputHandler, dt)) return;

    const DYOptionsPanel panel = Panel();
    panel.MoveWidgets(dt);
    panel.PreviewChanges();
    ShowGraphicsChoice(*optionsMenu, 0.05f);

    // Yes is offered first: the player asked to apply.
    if (panel.HandleApply(0)) return;
    if (BackButton().State() == Activated) {
        BackButton().SetState(Selected);
        if (saved) {
            SetOpen(false);
            RestoreReturnHandler();
        } else {
            panel.OpenPrompt(unsavedPrompt, 1);
        }
    }
    if (confirmMenu->active) {
        if (YesButton().State() == Activated) {
            applyPrompt.SetActive(false);
            unsavedPrompt.SetActive(false);
            YesButton().SetState(Selected);
            if (ApplyButton().State() == Selected) {
                const bool written = SaveSettings(snapshot);
                saved = true;
                panel.ClosePrompts();
                panel.ShowSaveResult(written);
            } else if (BackButton().State() == Selected) {
                ApplySettings(snapshot);
                SetSliders(*optionsMenu, snapshot);
                saved = true;
                confirmMenu->SetActive(false);
                ApplyButton().SetActive(true);
                BackButton().SetActive(true);
                SetOpen(false);
                RestoreReturnHandler();
            }
        } else if (NoButton().State() == Activated) {
            panel.ClosePrompts();
            YesButton().SetState(Selected);
            NoButton().SetState(Idle);
            confirmMenu->Cursor().selectedIndex = 0;
        }
    }
}

} // namespace DY
