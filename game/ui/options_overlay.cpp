// The in-stage options overlay: layout, opening and closing, and the paused
// frame with its apply and unsaved-changes prompts.
#include "game/ui/options_overlay.hpp"

#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/render/renderer.hpp"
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
// Below the last row: the place of the prompts (and of the save notice),
// then the button row, where Yes / No stand while a prompt is up. The panel
// reaches down past the button row (kPanelOffset, kPanelScale).
constexpr float kPromptY = -0.44f;
constexpr float kButtonRowY = -0.68f;
} // namespace

// Yes is offered first by the apply prompt: the player asked to apply.
DYOptionsOverlay::DYOptionsOverlay() : panel(0, 0.05f) {}

void DYOptionsOverlay::Build(vec2 centre, vec2 size, std::shared_ptr<VNInputHandler> returnHandler_,
                             std::uint32_t lastBatchIndex) {
    BuildBatches(lastBatchIndex);
    BuildWidgets(centre, size, std::move(returnHandler_), lastBatchIndex);
}

// Each batch is lifted in the draw order after it is registered: labels to
// the front, then prompts, then sliders and buttons, all ahead of the
// scene's own batches.
void DYOptionsOverlay::BuildBatches(std::uint32_t a) {
    // Its pictures are made when it opens and given back when it closes: most
    // stages are played through without it.
    panel.BuildBatches("resources/BackButton.png", DYPicturesMade::WhenShown);
    SetSceneDrawOrder(DYBatchSlot{a + 1}, 0);
    SetSceneDrawOrder(DYBatchSlot{a + 2}, 2);
    SetSceneDrawOrder(DYBatchSlot{a + 3}, 1);
    SetSceneDrawOrder(DYBatchSlot{a + 4}, 2);
}

void DYOptionsOverlay::BuildWidgets(vec2 c, vec2 s, std::shared_ptr<VNInputHandler> returnHandler_, std::uint32_t a) {
    returnHandler = std::move(returnHandler_);
    DYOptionsPanel& p = panel;
    p.snapshot = EngineLiveSettings().Snapshot();
    const DYBatchSlot labelIndex{a + 1}, promptIndex{a + 3}, sliderIndex{a + 2}, buttonIndex{a + 4};

    // Prompts.
    DYUIDialog* prompts[2] = {&p.applyPrompt, &p.unsavedPrompt};
    // Between the last row (down to c.y - 0.31) and the yes/no row.
    const vec2 promptScales[2] = {vec2(0.9f * s.x, 0.35f * s.y), vec2(1.0f * s.x, 0.48f * s.y)};
    for (int k = 0; k < 2; ++k) {
        DYUIDialog& prompt = *prompts[k];
        prompt.SetBatch(promptIndex);
        prompt.SetLayer(static_cast<float>(k));
        prompt.Transform().SetPosition(c.x + kPanelOffset.x, c.y + kPromptY);
        prompt.Transform().SetScale(promptScales[k].x, promptScales[k].y);
        prompt.SetAlpha(0.7f);
        prompt.SetActive(false);
    }

    // Labels beside the sliders; the fullscreen label is the wider picture.
    for (int i = 0; i < kOptionRows; ++i) {
        DYUIDialog& label = p.labels[i];
        label.SetBatch(labelIndex);
        label.SetLayer(static_cast<float>(i));
        label.Transform().SetPosition(c.x - 0.3f, c.y + RowY(i));
        const float k = i == 3 || i == kFrameRateRow ? 0.6f : 0.4f;
        label.Transform().SetScale(k * s.x, k * s.y);
        label.SetAlpha(0.7f);
    }

    // Yes / No, standing where Apply / Back stand while the prompt is up.
    for (std::uint16_t j = 0; j < 2; ++j) {
        DYMenuButton& button = p.confirmMenu->Button(j);
        button.SetBatch(buttonIndex);
        button.SetLayer(static_cast<float>(3 + j));
        button.PlaceAt(vec2(c.x + 0.75f * static_cast<float>(j) * s.x - 0.275f, c.y + kButtonRowY));
        button.Transform().SetScale(0.5f * s.x, 0.5f * s.y);
        button.Signaler().active = false;
    }
    p.NoButton().SetState(Selected);
    {
        DYCursor& cursor = p.confirmMenu->Cursor();
        cursor.SetState(Activated);
        cursor.SetBatch(buttonIndex);
        cursor.SetLayer(2.0f);
        const DYMenuButton& no = p.NoButton();
        cursor.PlaceAt(vec2(no.Position().x + no.Scale().x * 0.8f, no.Position().y));
        cursor.Transform().SetScale(0.2f * s.x, 0.2f * s.y);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 1;
    }
    p.confirmMenu->SetActive(false);

    // The four sliders and Apply / Back. The sliders are drawn after the
    // scene's options panel, which stands at depth 0 as they would; lifted a
    // little in front of it they are not hidden by the depth test.
    constexpr float kSliderDepth = 0.01f;
    for (std::uint16_t j = 0; j < kOptionRows; ++j) {
        DYUISlider& slider = p.optionsMenu->Slider(j);
        DrawOnlyIn(slider.Renderable(), sliderIndex);
        slider.Slider().minValue = 0.0f;
        slider.Slider().maxValue = 1.0f;
        slider.Transform().SetPosition(c.x, c.y + RowY(j), kSliderDepth);
        if (j < 3 || j == kGraphicsRow) slider.Transform().SetScale(0.55f * s.x, 0.1f * s.y);
        else slider.Transform().SetScale(0.1f * s.x, 0.1f * s.y);
        slider.Slider().onOffSwitch = !(j < 3 || j == kGraphicsRow); // the switches are check boxes
    }
    ConfigureExtraRows(*p.optionsMenu);
    SetSliders(*p.optionsMenu, p.snapshot);
    for (std::uint16_t j = 0; j < 2; ++j) {
        DYMenuButton& button = p.optionsMenu->Button(j);
        button.SetBatch(buttonIndex);
        button.SetLayer(static_cast<float>(j));
        button.PlaceAt(vec2(c.x + 0.75f * static_cast<float>(j) * s.x - 0.275f, c.y + kButtonRowY));
        button.Transform().SetScale(0.5f * s.x, 0.5f * s.y);
        button.Signaler().active = false;
    }
    {
        // Right of Back, the last stop of the button row.
        DYMenuButton& controls = p.ControlsButton();
        controls.SetBatch(buttonIndex);
        controls.SetLayer(5.0f);
        controls.PlaceAt(vec2(c.x + 1.5f * s.x - 0.275f, c.y + kButtonRowY));
        controls.Transform().SetScale(0.5f * s.x, 0.5f * s.y);
        controls.Signaler().active = false;
    }
    p.optionsMenu->Slider(0).SetState(Selected);
    p.ApplyButton().Signaler().signal = EmitterIdle;
    {
        DYCursor& cursor = p.optionsMenu->Cursor();
        cursor.SetState(Activated);
        cursor.SetBatch(buttonIndex);
        cursor.SetLayer(2.0f);
        cursor.Transform().SetPosition(c.x + 3.0f, c.y + kButtonRowY);
        const DYUISlider& first = p.optionsMenu->Slider(0);
        cursor.target =
            vec2(first.Transform().position.x + first.Transform().scale.x * 0.8f, first.Transform().position.y);
        cursor.Transform().SetScale(0.2f * s.x, 0.2f * s.y);
        cursor.Signaler().active = false;
        cursor.selectedIndex = 0;
    }

    p.CreateInputHandlers();
}

void DYOptionsOverlay::SetOpen(bool o) {
    open = o;
    DYOptionsPanel& p = panel;
    p.ShowPictures(o);
    for (DYUIDialog& label : p.labels) label.SetActive(o);

    p.YesButton().SetState(Selected);
    p.confirmMenu->Cursor().selectedIndex = 0;
    p.confirmMenu->UpdateSelection();
    p.confirmMenu->SetActive(false);

    p.optionsMenu->Slider(0).SetState(Selected);
    p.optionsMenu->Cursor().selectedIndex = 0;
    p.optionsMenu->UpdateSelection();
    p.optionsMenu->SetActive(o);
}

void DYOptionsOverlay::RestoreReturnHandler() {
    if (returnHandler) inputHandler = returnHandler;
}

void DYOptionsOverlay::Update(float dt) {
    switch (panel.Update(dt)) {
    case DYOptionsPanel::Outcome::Stay: return;
    case DYOptionsPanel::Outcome::Leave: BackButton().SetState(Selected); break;
    case DYOptionsPanel::Outcome::LeaveDiscarding:
        panel.ClosePrompts();
        SetSliders(*panel.optionsMenu, panel.snapshot);
        panel.saved = true;
        break;
    }
    // Back to the pause menu.
    SetOpen(false);
    RestoreReturnHandler();
}

} // namespace DY
