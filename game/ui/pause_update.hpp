// The pause menu every stage and cutscene runs while paused: the game clock
// stops, the music is muffled, and the menu offers Resume, Options (the
// options overlay) and Main menu (after a yes/no confirmation). Widgets move
// and fade with frameDelta, because the scene's own time step is 0.
//
// The scene owns the widgets and handlers (built in its Load) and calls
//     if (paused) PauseUpdate(*this);  else RestoreRunningState(*this);
// every frame; both read the scene's members by these names:
//     paused, pauseMenu, confirmMenu, panels[3], banners[3], confirmExitLabel,
//     gameInputHandler, pauseInputHandler, confirmInputHandler, optionsOverlay
// (a scene whose members are private befriends the two templates, or fills a
// DYPauseMenuParts itself).
#pragma once

#include <memory>
#include <type_traits>

#include "engine/app/input.hpp"
#include "engine/math/math.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/options_overlay.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

// Where the pause title (banners[2], "resources/Pause_Panel.png") stands
// while the pause menu is up: centred above the pause panel (whose top edge
// is at 0.45), clear of the buttons and below the wave banner (0.8).
inline constexpr VOREN::vec2 kPauseTitlePosition{0.0f, 0.6f};

struct DYPauseMenuParts {
    bool* paused = nullptr;
    DYMenuGroup* pauseMenu = nullptr;   // Resume, Options, Main menu
    DYMenuGroup* confirmMenu = nullptr; // Yes, No
    DYUIDialog* pausePanel = nullptr;   // panels[0]
    DYUIDialog* optionsPanel = nullptr; // panels[1]
    DYUIDialog* confirmPanel = nullptr; // panels[2]
    DYUIDialog* pauseTitle = nullptr;   // banners[2]
    DYUIDialog* confirmExitLabel = nullptr;
    std::shared_ptr<VOREN::VNInputHandler> gameInputHandler;
    std::shared_ptr<VOREN::VNInputHandler> pauseInputHandler;
    std::shared_ptr<VOREN::VNInputHandler> confirmInputHandler;
    DYOptionsOverlay* optionsOverlay = nullptr;
    DYUIDialog* pauseDim = nullptr;     // may be null: nothing is dimmed
};

// One paused frame: muffle, dim the field, run the overlay or show the pause
// menu, stop the clock for the next frames, then act on Resume, Options,
// Main menu and the confirmation's Yes / No.
void PauseUpdate(const DYPauseMenuParts& parts);

// The frame after play resumed (and every running frame): the game handler
// is current, nothing is muffled, the pause menu is reset and hidden, the
// pause title fades out, the field is no longer dimmed, and the clock runs.
void RestoreRunningState(const DYPauseMenuParts& parts);

template <class Scene>
DYPauseMenuParts PauseMenuPartsOf(Scene& scene) {
    DYPauseMenuParts parts;
    parts.paused = &scene.paused;
    parts.pauseMenu = scene.pauseMenu.get();
    parts.confirmMenu = scene.confirmMenu.get();
    parts.pausePanel = &scene.panels[0];
    parts.optionsPanel = &scene.panels[1];
    parts.confirmPanel = &scene.panels[2];
    parts.pauseTitle = &scene.banners[2];
    parts.confirmExitLabel = &scene.confirmExitLabel;
    parts.gameInputHandler = scene.gameInputHandler;
    parts.pauseInputHandler = scene.pauseInputHandler;
    parts.confirmInputHandler = scene.confirmInputHandler;
    parts.optionsOverlay = scene.optionsOverlay.get();
    if constexpr (requires { scene.pauseDim; }) parts.pauseDim = &scene.pauseDim;
    return parts;
}

// The scene forms; the parts overloads above take a DYPauseMenuParts.
template <class Scene>
concept DYPausableScene = !std::is_same_v<std::remove_cv_t<Scene>, DYPauseMenuParts>;

template <DYPausableScene Scene>
void PauseUpdate(Scene& scene) {
    PauseUpdate(PauseMenuPartsOf(scene));
}

template <DYPausableScene Scene>
void RestoreRunningState(Scene& scene) {
    RestoreRunningState(PauseMenuPartsOf(scene));
}

} // namespace DY
