// Watching a replay in the window: the playback of the session, with the
// window's own events held back and Escape as the way out.
#include "engine/app/engine_systems.hpp"
#include "engine/app/input.hpp"
#include "engine/app/scene_manager.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/stages/replay_session.hpp"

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
        SceneFlow::ToMainMenu();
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
    SceneFlow::ToStage(replay.stage); // a replay read from a file is of stage 1, 2 or 3
    return true;
}

bool ReplayWatching() { return watching; }

} // namespace DY
