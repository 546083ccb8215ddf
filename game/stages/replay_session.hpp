// The replay of the stage being played: recorded while a player plays it,
// or played back from a file (checked frame by frame, or watched).
//
// A stage tells the session when it is built (its Init: the session answers
// with the seed to take), at the start of each update, and when it is left
// (its Free). In between the session holds the clock and the input seams:
// recording, it notes each frame's time, the keys held and the events of
// the poll; playing back, it hands the stage the recorded ones instead and
// compares the game state with the recorded checkpoints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/data/replay_file.hpp"

namespace DY {

class DYStageScene;

inline constexpr std::uint32_t kReplayCheckpointFrames = 60;

// 1, 2 or 3.
int StageNumber(const DYStageScene& stage);
// The level and waypoint files stage n plays on, with their hashes now.
std::vector<DYReplayFileHash> StageFileHashes(int stage);
// The state a checkpoint holds, read from the stage.
DYReplayState CaptureReplayState(const DYStageScene& stage);
// The first value that differs, named ("player position", "random numbers"),
// or empty when none does.
std::string FirstDifference(const DYReplayState& recorded, const DYReplayState& replayed);

// Called by every stage.
std::uint32_t ReplayStageBuilt(const DYStageScene& stage);
void ReplayStageUpdate(const DYStageScene& stage);
void ReplayStageLeft(const DYStageScene& stage);

// Recording. Every stage played is recorded; a finished recording is
// handed to the sink (the game saves it, tests keep it). No sink: nothing
// is kept.
using DYReplaySink = std::function<void(DYReplay&&)>;
void SetReplaySink(DYReplaySink sink);

// Playback of one replay: from the next stage built, which must be the
// replay's stage. Returns false with the reason when the replay cannot play
// in this build (another stage, other level files).
bool StartReplayPlayback(const DYReplay& replay, std::string& why);
// True while frames of it are left to play.
bool ReplayPlaybackRunning();
// True from StartReplayPlayback until StopReplayPlayback, the last frame
// and the stage's leaving included: what a played-back stage leads to (a
// stage cleared) is none of this player's play.
bool ReplayPlaybackActive();
// Frames of the replay played so far.
std::uint32_t ReplayFramesPlayed();
// Empty while every checkpoint so far matched; otherwise "replay desync at
// frame N: <what differs>".
const std::string& ReplayDesync();
// After the last frame: compares the end checkpoint with the stage as it is.
void FinishReplayPlayback(const DYStageScene& stage);
// The key and focus events of the frame being played, delivered through the
// current handler (the headless loop's event poll calls it).
void DeliverReplayEvents();
void StopReplayPlayback();
// Held, the frames of the loop use none of the recorded ones (a watcher's
// pause): the clock measures as it would without a replay.
void HoldReplayPlayback(bool held);

} // namespace DY

namespace DY {

// Watching in the window: the replay's stages are built with their real
// scenes, one after another, and play from the recorded input; real keys,
// pads and focus reach nothing but the pause (Escape, the pause key, a
// close request), which holds the replay under the stage's pause menu. Its
// end, a desync, or Main menu in the pause menu leave through exit (the
// main menu when none is given). Returns false with the reason
// when the replay cannot play here.
using DYWatchExit = void (*)();
bool WatchReplay(const DYReplayRecord& record, std::string& why, DYWatchExit exit = nullptr);
bool ReplayWatching();
// True while a watcher's pause holds the replay: the stage runs its pause
// menu and nothing else (DYStageScene::HeldFrame).
bool ReplayWatchHeld();
// The pause asked for from outside the keys (a close request).
void PauseReplayWatch();
// Why the last watching ended early (a desync, a stage that cannot play),
// or empty; told once.
std::string TakeReplayWatchNote();

} // namespace DY
