// The paused frame of stages and cutscenes, and the return to play.
#include "game/ui/pause_update.hpp"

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

void DimField(DYUIDialog* dim, bool on) {
    if (dim == nullptr) return;
    const float step = kPauseDimSpeed * frameDelta;
    const float alpha = on ? std::min(dim->Alpha() + step, kPauseDimAlpha) : std::max(dim->Alpha() - step, 0.0f);
    dim->SetAlpha(alpha);
    dim->SetShown(alpha > 0.0f);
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

} // namespace

void PauseUpdate(const DYPauseMenuParts& p) {
    DYOptionsOverlay& overlay = *p.optionsOverlay;
    DYMenuGroup& pauseMenu = *p.pauseMenu;
    DYMenuGroup& confirmMenu = *p.confirmMenu;
    DYMenuButton& resume = pauseMenu.Button(0);
    DYMenuButton& options = pauseMenu.Button(1);
    DYMenuButton& mainMenu = pauseMenu.Button(2);

    // 1. Muffle everything that plays, and dim the field.
    audioSystem.SetLowPassGain(kMuffledGain);
    DimField(p.pauseDim, true);

    // 2. The overlay, when open, runs on the unclamped frame time.
    if (overlay.open)
        overlay.Update(frameDelta);
    else
        p.optionsPanel->SetActive(false);

    // 3. The pause menu itself.
    if (!overlay.open && !confirmMenu.active) {
        p.pausePanel->SetActive(true);
        p.optionsPanel->SetActive(false);
        pauseMenu.SetActive(true);
        pauseMenu.Cursor().MoveToTarget(frameDelta);
        ShowPauseTitle(*p.pauseTitle);
        MakeCurrent(p.pauseInputHandler);
    } else if (overlay.open) {
        FadePauseTitle(*p.pauseTitle);
    } else {
        ShowPauseTitle(*p.pauseTitle); // the confirmation stands below it
    }

    // 4. From the next frame on the scene and the systems get a step of 0.
    gamePaused = true;
    SetDeltaTimeFunction(PausedDeltaTime);

    // 5. Resume.
    if (resume.State() == Activated) {
        audioSystem.SetLowPassGain(1.0f);
        *p.paused = false;
        MakeCurrent(p.gameInputHandler);
        resume.SetState(Selected);
    }

    // 6. Options.
    if (options.State() == Activated) {
        options.SetState(Selected);
        overlay.SetOpen(true);
        p.optionsPanel->SetActive(true);
        p.pausePanel->SetActive(false);
        pauseMenu.SetActive(false);
        MakeCurrent(overlay.optionsInputHandler);
    }

    // 7. Main menu asks first.
    if (mainMenu.State() == Activated) {
        confirmMenu.SetActive(true);
        p.confirmExitLabel->SetActive(true);
        p.confirmPanel->SetActive(true);
        p.pausePanel->SetActive(false);
        pauseMenu.SetActive(false);
        MakeCurrent(p.confirmInputHandler);
        mainMenu.SetState(Selected);
    }

    // 8. The confirmation.
    if (!confirmMenu.active) return;
    confirmMenu.Cursor().MoveToTarget(frameDelta);
    DYMenuButton& yes = confirmMenu.Button(0);
    DYMenuButton& no = confirmMenu.Button(1);
    if (yes.State() == Activated) {
        p.confirmPanel->SetActive(false);
        *p.paused = false;
        // The menu must not start with the clock stopped.
        gamePaused = false;
        SetDeltaTimeFunction(ClampedDeltaTime);
        SceneFlow::ToMainMenu();
    } else if (no.State() == Activated) {
        p.confirmPanel->SetActive(false);
        no.SetState(Selected);
        confirmMenu.Cursor().selectedIndex = 1;
        confirmMenu.UpdateSelection();
        p.confirmExitLabel->SetActive(false);
        confirmMenu.SetActive(false);
        p.pausePanel->SetActive(true);
        pauseMenu.SetActive(true);
        MakeCurrent(p.pauseInputHandler);
    }
}

void RestoreRunningState(const DYPauseMenuParts& p) {
    MakeCurrent(p.gameInputHandler);
    audioSystem.SetLowPassGain(1.0f);
    p.pausePanel->SetActive(false);

    DYMenuGroup& pauseMenu = *p.pauseMenu;
    pauseMenu.Cursor().SetActive(false);
    pauseMenu.Cursor().selectedIndex = 0;
    pauseMenu.UpdateSelection();
    pauseMenu.SetActive(false);

    FadePauseTitle(*p.pauseTitle);
    DimField(p.pauseDim, false);
    gamePaused = false;
    SetDeltaTimeFunction(ClampedDeltaTime);
}

} // namespace DY
