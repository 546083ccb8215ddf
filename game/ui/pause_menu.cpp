// The pause menu of stages and cutscenes: its layout, the paused frame, and
// the return to play.
#include "game/ui/pause_menu.hpp"

#include <algorithm>

#include "engine/app/clock.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/flow/scene_flow.hpp"

using namespace VOREN;

namespace DY {
namespace {

constexpr float kMuffledGain = 0.3f;
// How dark the field gets behind the pause menu, and how fast (per second of
// real time) the dim comes and goes.
constexpr float kPauseDimAlpha = 0.6f;
constexpr float kPauseDimSpeed = 6.0f;

void DimField(const DYUIDialog& dim, bool on) {
    const float step = kPauseDimSpeed * frameDelta;
    const float alpha = on ? std::min(dim.Alpha() + step, kPauseDimAlpha) : std::max(dim.Alpha() - step, 0.0f);
    dim.SetAlpha(alpha);
    dim.SetShown(alpha > 0.0f);
}

// The title belongs to the pause menu: it is drawn above the panel while the
// menu or its quit confirmation is up, and fades away under the options
// overlay, whose panel reaches up to where it stands.
void ShowPauseTitle(const DYUIDialog& title) {
    VNTransformComponent& transform = title.Transform();
    if (transform.position != kPauseTitlePosition) transform.SetPosition(kPauseTitlePosition.x, kPauseTitlePosition.y);
    title.SetShown(true);
    title.FadeIn(frameDelta);
}

void FadePauseTitle(const DYUIDialog& title) {
    title.FadeOut(frameDelta);
    if (title.Alpha() < 0.01f) title.SetShown(false);
}

void MakeCurrent(const std::shared_ptr<VNInputHandler>& handler) {
    if (handler) inputHandler = handler;
}

void PlaceWidget(DYMenuWidget& widget, DYBatchSlot batch, float layer, vec2 position, float scale) {
    widget.SetBatch(batch);
    widget.SetLayer(layer);
    widget.PlaceAt(position);
    widget.Transform().SetScale(scale, scale);
}

} // namespace

DYPauseMenu::~DYPauseMenu() {
    optionsOverlay.reset();
    confirmMenu.reset();
    menu.reset();
}

void DYPauseMenu::Build(const DYPauseMenuBatches& batches) {
    PlaceDialog(title, batches.title, 2, {0.0f, 0.0f}, {0.8f, 0.35f});

    PlaceDialog(panels[0], batches.panels, 0, {0.0f, 0.1f}, {0.5f, 0.7f});
    PlaceDialog(panels[1], batches.panels, 0, DYOptionsOverlay::kPanelOffset, DYOptionsOverlay::kPanelScale);
    PlaceDialog(panels[2], batches.panels, 0, {0.0f, 0.1f}, {1.0f, 0.62f});
    for (DYUIDialog& panel : panels) {
        panel.SetShown(false);
        panel.SetAlpha(1.0f);
    }

    menu = std::make_unique<DYMenuGroup>(0, 3);
    for (std::uint16_t i = 0; i < 3; ++i)
        PlaceWidget(menu->Button(i), batches.buttons, i, {0.0f, 0.3f - 0.2f * i}, 0.25f);
    const DYMenuButton& resume = ResumeButton();
    PlaceWidget(menu->Cursor(), batches.buttons, 3,
                {resume.Position().x + resume.Scale().x * 0.8f, resume.Position().y}, 0.1f);
    menu->Cursor().selectedIndex = 0;
    menu->UpdateSelection();
    menu->Cursor().SetState(Selected);
    menu->SetActive(false);

    confirmMenu = std::make_unique<DYMenuGroup>(0, 2);
    for (std::uint16_t i = 0; i < 2; ++i)
        PlaceWidget(confirmMenu->Button(i), batches.buttons, 4.0f + i, {0.35f * i - 0.2f, 0.0f}, 0.25f);
    DYCursor& confirmCursor = confirmMenu->Cursor();
    PlaceWidget(confirmCursor, batches.buttons, 3, {0.0f, 0.0f}, 0.1f);
    confirmCursor.selectedIndex = 1; // No
    confirmMenu->UpdateSelection();
    confirmCursor.PlaceAt(confirmCursor.target);
    confirmCursor.SetState(Selected);
    confirmMenu->SetActive(false);

    // Large enough that its hint line reads at a glance (some 20 px on a
    // 1080-line screen), above the yes/no row.
    PlaceDialog(confirmExitLabel, batches.confirmLabel, 0, {0.0f, 0.24f}, {0.8f, 0.29f});
    confirmExitLabel.SetShown(false);
    confirmExitLabel.SetAlpha(0.7f);
}

void DYPauseMenu::CreateInputHandlers() {
    pauseInputHandler = std::make_shared<DYMenuInputHandler>(menu.get(), false, &paused);
    confirmInputHandler = std::make_shared<DYMenuInputHandler>(confirmMenu.get(), true, nullptr, 1);
}

void DYPauseMenu::BuildOptionsOverlay(vec2 centre, DYBatchSlot lastBatch) {
    optionsOverlay = std::make_unique<DYOptionsOverlay>();
    optionsOverlay->Build(centre, vec2(0.5f, 0.5f), pauseInputHandler, lastBatch.index);
    optionsOverlay->SetOpen(false);
    const vec2 panel = centre + DYOptionsOverlay::kPanelOffset;
    panels[1].Transform().SetPosition(panel.x, panel.y, 0.0f);
}

void DYPauseMenu::PlaceDim(DYBatchSlot batch) {
    PlaceDialog(dim, batch, 0, {0.0f, 0.0f}, {10.0f, 10.0f});
    dim.SetShown(false);
    dim.SetAlpha(0.0f);
}

void DYPauseMenu::Update() {
    KeepPicturesFor(paused);
    if (paused) PausedFrame();
    else RestoreRunningState();
}

void DYPauseMenu::KeepPicturesFor(bool shown) {
    if (shown == picturesShown) return;
    picturesShown = shown;
    for (DYBatchPictures* made : pictures)
        if (made) shown ? made->Show() : made->Hide();
}

void DYPauseMenu::PausedFrame() {
    DYOptionsOverlay& overlay = *optionsOverlay;
    DYMenuGroup& pauseMenu = *menu;
    DYMenuButton& resume = ResumeButton();
    DYMenuButton& options = OptionsButton();
    DYMenuButton& mainMenu = MainMenuButton();

    // 1. Muffle everything that plays, and dim the field.
    audioSystem.SetLowPassGain(kMuffledGain);
    DimField(dim, true);

    // 2. The overlay, when open, runs on the unclamped frame time.
    if (overlay.open) overlay.Update(frameDelta);
    else panels[1].SetActive(false);

    // 3. The pause menu itself.
    if (!overlay.open && !confirmMenu->active) {
        panels[0].SetActive(true);
        panels[1].SetActive(false);
        pauseMenu.SetActive(true);
        pauseMenu.Cursor().MoveToTarget(frameDelta);
        ShowPauseTitle(title);
        MakeCurrent(pauseInputHandler);
    } else if (overlay.open) {
        FadePauseTitle(title);
    } else {
        ShowPauseTitle(title); // the confirmation stands below it
    }

    // 4. From the next frame on the scene and the systems get a step of 0.
    gamePaused = true;
    SetDeltaTimeFunction(PausedDeltaTime);

    // 5. Resume.
    if (resume.State() == Activated) {
        audioSystem.SetLowPassGain(1.0f);
        paused = false;
        MakeCurrent(playInputHandler);
        resume.SetState(Selected);
    }

    // 6. Options.
    if (options.State() == Activated) {
        options.SetState(Selected);
        overlay.SetOpen(true);
        panels[1].SetActive(true);
        panels[0].SetActive(false);
        pauseMenu.SetActive(false);
        MakeCurrent(overlay.panel.optionsInputHandler);
    }

    // 7. Main menu asks first.
    if (mainMenu.State() == Activated) {
        confirmMenu->SetActive(true);
        confirmExitLabel.SetActive(true);
        panels[2].SetActive(true);
        panels[0].SetActive(false);
        pauseMenu.SetActive(false);
        MakeCurrent(confirmInputHandler);
        mainMenu.SetState(Selected);
    }

    // 8. The confirmation.
    if (!confirmMenu->active) return;
    confirmMenu->Cursor().MoveToTarget(frameDelta);
    DYMenuButton& yes = confirmMenu->Button(0);
    DYMenuButton& no = confirmMenu->Button(1);
    if (yes.State() == Activated) {
        panels[2].SetActive(false);
        paused = false;
        // The menu must not start with the clock stopped.
        gamePaused = false;
        SetDeltaTimeFunction(ClampedDeltaTime);
        SceneFlow::ToMainMenu();
    } else if (no.State() == Activated) {
        panels[2].SetActive(false);
        no.SetState(Selected);
        confirmMenu->Cursor().selectedIndex = 1;
        confirmMenu->UpdateSelection();
        confirmExitLabel.SetActive(false);
        confirmMenu->SetActive(false);
        panels[0].SetActive(true);
        pauseMenu.SetActive(true);
        MakeCurrent(pauseInputHandler);
    }
}

void DYPauseMenu::RestoreRunningState() {
    MakeCurrent(playInputHandler);
    audioSystem.SetLowPassGain(1.0f);
    panels[0].SetActive(false);

    DYMenuGroup& pauseMenu = *menu;
    pauseMenu.Cursor().SetActive(false);
    pauseMenu.Cursor().selectedIndex = 0;
    pauseMenu.UpdateSelection();
    pauseMenu.SetActive(false);

    FadePauseTitle(title);
    DimField(dim, false);
    gamePaused = false;
    SetDeltaTimeFunction(ClampedDeltaTime);
}

} // namespace DY
