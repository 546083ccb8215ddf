// Watching a replay in the window: the playback of the session, with the
// window's own events held back and Escape as the way out.
#include "engine/app/engine_systems.hpp"
#include "engine/app/input.hpp"
#include "engine/app/scene_manager.hpp"
#include "game/stages/game_scene.hpp"
#include "game/stages/game_scene3.hpp"
#include "game/stages/replay_session.hpp"
#include "game/ui/main_menu_scene.hpp"

using namespace VOREN;

namespace DY {
namespace {

bool watching = false;
bool delivering = false;
bool leave = false;
std::size_t frameCount = 0;
void (*windowPoll)() = nullptr;

bool Gate(int key, int action) {
    if (delivering) return true;
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) leave = true;
    return false;
}

void StopWatching() {
    watching = false;
    inputEventGate = nullptr;
    platformHooks.pollEvents = windowPoll;
    StopReplayPlayback();
}

void WatchPoll() {
    if (windowPoll) windowPoll();
    delivering = true;
    DeliverReplayEvents();
    delivering = false;
    if (leave || ReplayFramesPlayed() >= frameCount || !ReplayDesync().empty()) {
        StopWatching();
        ChangeScene<DYMainMenuScene>();
    }
}

} // namespace

bool WatchReplay(const DYReplay& replay, std::string& why) {
    if (watching) StopWatching();
    if (!StartReplayPlayback(replay, why)) return false;
    watching = true;
    leave = false;
    frameCount = replay.frames.size();
    windowPoll = platformHooks.pollEvents;
    platformHooks.pollEvents = &WatchPoll;
    inputEventGate = &Gate;
    switch (replay.stage) {
    case 1: ChangeScene<DYGameScene>(); break;
    case 2: ChangeScene<DYGameScene2>(); break;
    default: ChangeScene<DYGameScene3>(); break;
    }
    return true;
}

bool ReplayWatching() { return watching; }

} // namespace DY
