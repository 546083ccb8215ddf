// Watching a replay in the window: the playback of the session, stage after
// stage for a whole game, with the window's own events held back. Escape
// or the pause key (or the close button) open the pause menu over the
// stage: the replay then stands still (no recorded frame is used, no system
// moves the world) and the real keys work the menu, until Resume hands the stage back
// exactly as it was; Main menu leaves for where the watching began.
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/app/input.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/action_input.hpp"
#include "game/stages/replay_session.hpp"
#include "game/stages/stage_scene.hpp"
#include "game/ui/options_overlay.hpp"

using namespace VOREN;

namespace DY {
namespace {

// What a menu group shows, to be put back as it was.
struct GroupState {
    bool active = false;
    std::uint16_t selected = 0;
    std::vector<std::int32_t> states;
};

GroupState Capture(const DYMenuGroup& g) {
    GroupState s{g.active, g.SelectedIndex(), {}};
    for (std::uint16_t i = 0; i < g.buttonCount; ++i) s.states.push_back(g.Button(i).State());
    return s;
}

void Restore(DYMenuGroup& g, const GroupState& s) {
    g.SetActive(s.active);
    g.Cursor().selectedIndex = s.selected;
    g.UpdateSelection();
    for (std::uint16_t i = 0; i < g.buttonCount && i < s.states.size(); ++i) g.Button(i).SetState(s.states[i]);
}

// Everything a watcher's pause touches that the replay goes on from.
struct Held {
    float frameDelta = 0.0f;
    VNDeltaTimeFunction deltaTime = nullptr;
    bool gamePaused = false;
    float gameTime = 0.0f;
    float catchUpDebt = 0.0f;
    VNSystem* physics = nullptr;
    VNSystem* collision = nullptr;
    std::shared_ptr<VNInputHandler> handler;
    // The recorded player's own pause, when the watcher paused inside it.
    bool stagePaused = false;
    GroupState pauseMenu, confirmMenu;
    bool overlayOpen = false;
};

struct Watch {
    bool on = false;
    DYReplayRecord record;
    std::size_t stage = 0; // index into record.stages
    DYWatchExit exit = nullptr;
    bool delivering = false;
    bool pauseAsked = false;
    bool held = false;
    Held saved;
    std::string note;
};

Watch watch;
void (*windowPoll)() = nullptr;

DYStageScene* CurrentStage() { return dynamic_cast<DYStageScene*>(VNSceneManager::currentScene.get()); }

bool PausesPlay(int key) { return key == GLFW_KEY_ESCAPE || KeyActions(key, DYInputScreen::Play).Has(DYAction::Pause); }

bool Gate(int key, int action) {
    if (watch.delivering) return true;
    // Paused, the watcher's keys and pad work the menu; the pads' coming
    // and going stays the replay's.
    if (watch.held) return key != kPadConnectionEvent;
    // A lost focus does not pause: nothing is at stake in watching, and
    // the recording's own focus changes are the ones the stage hears.
    if (key >= 0 && action == GLFW_PRESS && PausesPlay(key)) watch.pauseAsked = true;
    return false;
}

void Hold(DYStageScene& stage) {
    Held& s = watch.saved;
    s = {};
    s.frameDelta = frameDelta;
    s.deltaTime = deltaTimeFunction;
    s.gamePaused = gamePaused;
    s.gameTime = gameTime;
    s.catchUpDebt = catchUpDebt;
    s.physics = engineSystems.physics;
    s.collision = engineSystems.collision;
    s.handler = inputHandler;
    s.stagePaused = stage.pause.paused;
    if (stage.pause.paused) {
        // The menu the recorded player is in comes back as it was; the
        // watcher's opens fresh at Resume.
        s.pauseMenu = Capture(*stage.pause.menu);
        s.confirmMenu = Capture(*stage.pause.confirmMenu);
        s.overlayOpen = stage.pause.optionsOverlay->open;
        if (s.overlayOpen) stage.pause.optionsOverlay->SetOpen(false);
        stage.pause.confirmMenu->SetActive(false);
        stage.pause.confirmExitLabel.SetActive(false);
        stage.pause.panels[2].SetActive(false);
        stage.pause.menu->Cursor().selectedIndex = 0;
        stage.pause.menu->UpdateSelection();
    }
    engineSystems.physics = nullptr;
    engineSystems.collision = nullptr;
    // At once, not from the pause step of the next frame: a key of the
    // watcher's that comes first must find the menu, never the ship.
    inputHandler = stage.pause.pauseInputHandler;
    stage.pause.paused = true;
    gamePaused = true;
    SetDeltaTimeFunction(&PausedDeltaTime);
    HoldReplayPlayback(true);
    watch.held = true;
    watch.pauseAsked = false;
    std::printf("Watching paused at frame %u\n", ReplayFramesPlayed());
}

void LetGo(DYStageScene* stage) {
    if (!watch.held) return;
    const Held& s = watch.saved;
    frameDelta = s.frameDelta;
    SetDeltaTimeFunction(s.deltaTime);
    gamePaused = s.gamePaused;
    gameTime = s.gameTime;
    catchUpDebt = s.catchUpDebt;
    engineSystems.physics = s.physics;
    engineSystems.collision = s.collision;
    if (stage != nullptr) {
        inputHandler = s.handler;
        stage->pause.paused = s.stagePaused;
        if (s.stagePaused) {
            if (s.overlayOpen) stage->pause.optionsOverlay->SetOpen(true);
            Restore(*stage->pause.menu, s.pauseMenu);
            Restore(*stage->pause.confirmMenu, s.confirmMenu);
            stage->pause.confirmExitLabel.SetActive(s.confirmMenu.active);
            stage->pause.panels[2].SetActive(s.confirmMenu.active);
            stage->pause.panels[0].SetActive(s.pauseMenu.active);
        } else {
            audioSystem.SetLowPassGain(1.0f);
        }
    }
    HoldReplayPlayback(false);
    watch.held = false;
    watch.saved = {};
    if (stage != nullptr) std::printf("Watching resumed\n");
}

void StopWatching() {
    LetGo(nullptr);
    watch.on = false;
    watch.pauseAsked = false;
    inputEventGate = nullptr;
    platformHooks.pollEvents = windowPoll;
    StopReplayPlayback();
}

void Leave(const std::string& note) {
    const DYWatchExit exit = watch.exit ? watch.exit : &SceneFlow::ToMainMenu;
    watch.note = note;
    if (!note.empty()) std::printf("Replay ended: %s\n", note.c_str());
    StopWatching();
    exit();
}

// The next stage of a whole game: it is built as the stage before would
// have led to it, from its own recorded start.
bool NextStage() {
    if (watch.stage + 1 >= watch.record.stages.size()) return false;
    const DYReplay& next = watch.record.stages[++watch.stage];
    std::string why;
    if (!StartReplayPlayback(next, why)) {
        Leave("stage " + std::to_string(next.stage) + " cannot be played: " + why);
        return true;
    }
    frameDelta = next.entryFrameDelta;
    SceneFlow::ToStage(next.stage); // a replay read from a file is of stage 1, 2 or 3
    return true;
}

void WatchPoll() {
    if (windowPoll) windowPoll();
    if (!watch.on) return;
    if (watch.held) {
        // The pause menu's Main menu (confirmed): the only way a paused
        // stage asks for another scene.
        if (VNSceneManager::sceneChangePending) return Leave({});
        DYStageScene* stage = CurrentStage();
        if (stage == nullptr || !stage->pause.paused) LetGo(stage);
        return;
    }
    watch.delivering = true;
    DeliverReplayEvents();
    watch.delivering = false;
    if (!ReplayDesync().empty()) return Leave(ReplayDesync());
    const DYReplay& replay = watch.record.stages[watch.stage];
    if (ReplayFramesPlayed() >= replay.frames.size()) {
        if (!NextStage()) Leave({});
        return;
    }
    DYStageScene* stage = CurrentStage();
    if (watch.pauseAsked && stage != nullptr && !VNSceneManager::sceneChangePending) Hold(*stage);
}

} // namespace

bool WatchReplay(const DYReplayRecord& record, std::string& why, DYWatchExit exit) {
    if (watch.on) StopWatching();
    if (record.stages.empty()) {
        why = "it holds no stage";
        return false;
    }
    if (!StartReplayPlayback(record.stages[0], why)) return false;
    watch.on = true;
    watch.record = record;
    watch.stage = 0;
    watch.exit = exit;
    watch.note.clear();
    watch.pauseAsked = false;
    windowPoll = platformHooks.pollEvents;
    platformHooks.pollEvents = &WatchPoll;
    inputEventGate = &Gate;
    frameDelta = record.stages[0].entryFrameDelta;
    SceneFlow::ToStage(record.stages[0].stage);
    return true;
}

bool ReplayWatching() { return watch.on; }
bool ReplayWatchHeld() { return watch.on && watch.held; }
void PauseReplayWatch() {
    if (watch.on) watch.pauseAsked = true;
}
std::string TakeReplayWatchNote() { return std::exchange(watch.note, {}); }

} // namespace DY
