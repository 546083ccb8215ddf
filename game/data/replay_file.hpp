// A recorded run of one stage, and its file.
//
// What a replay holds: the difficulty, the seed the stage's random numbers
// took when it was built, and for every frame of the loop the frame time it
// measured (every time step of the frame follows from it: the clamp, a
// pause, the catch-up steps) with the keys held and the key and focus events
// of its event poll. Every 60 frames, and once at the end, a checkpoint of
// the game state, so a playback that goes its own way is caught near where
// it starts to.
//
// The file, little-endian throughout:
//     "DYRP"  u16 format version (kReplayFormatVersion)
//     str game version   u8 stage   u8 difficulty   u32 seed
//     f32 the frame time in force when the stage was built
//     i64 score, u8 multiplier, u8 chain polarity the stage began with
//     i64 recorded at (Unix seconds)   u8 cleared   i64 score   u32 frames
//     u16 file count, each: str path, u64 FNV-1a hash of its bytes
//     u32 byte length of the frame stream, the stream (below)
//     u32 checkpoint count, each: u32 frame, then the state's fields
//     u64 FNV-1a hash of every byte before it
// (str: u16 length, then that many bytes.)
//
// The frame stream packs runs: one byte per frame, or per run of frames.
//     1ccc cccc           the frame before, again, c + 1 times (no events)
//     0000 0edh ...       h: u16 held keys follow, else the last frame's
//                            as its events left them;
//                         d: the frame time follows, as a zigzag varint of
//                            its bit pattern less the last frame's; else the same;
//                         e: u8 count (1..255) of events, each one byte:
//                            key slot << 2 | action (0 release, 1 press, 2 repeat)
// The first frame's "last frame" holds no keys and a time of 1/60 s.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace DY {

inline constexpr char kReplayMagic[4] = {'D', 'Y', 'R', 'P'};
inline constexpr std::uint16_t kReplayFormatVersion = 1;

// What a replay follows, by slot: held state is a bit per slot, an event
// names its slot. Slots 0 to 10 are the actions (in the order of DYAction),
// held as play polls them and pressed or released as the current handler
// hears them, from whichever key or pad button is bound; 11 to 13 the keys
// the game keeps whatever the bindings (kReplayRawKeys: Backspace and the
// skip keys L and K); 14 a pad plugged in (action 1) or pulled out (0); 15
// the window's focus (1 gained, 0 lost). The fullscreen key is no part of
// play and not followed.
inline constexpr int kReplayActionSlots = 11;
inline constexpr std::array<int, 3> kReplayRawKeys = {259 /*Backspace*/, 76 /*L*/, 75 /*K*/};
inline constexpr int kReplayPadSlot = 14;
inline constexpr int kReplayFocusSlot = 15;
// The slot of a kept GLFW key, or -1 when a replay does not follow it.
int ReplayRawKeySlot(int key);

struct DYReplayEvent {
    std::uint8_t slot = 0;
    std::uint8_t action = 0;
    friend bool operator==(const DYReplayEvent&, const DYReplayEvent&) = default;
};

// One frame of the loop as play saw it. The held keys are those play polls
// during the frame's update; the events arrive at its event poll.
struct DYReplayFrame {
    float frameDelta = 0.0f;
    std::uint16_t held = 0;
    std::vector<DYReplayEvent> events;
    friend bool operator==(const DYReplayFrame&, const DYReplayFrame&) = default;
};

// The game state a checkpoint compares, each value named in a desync.
struct DYReplayState {
    float playerX = 0.0f, playerY = 0.0f;
    float health = 0.0f;
    std::int32_t shield = 0;     // the ship's polarity: which bullets it soaks up
    std::int64_t score = 0;
    std::int32_t multiplier = 1;
    std::uint64_t random = 0;    // GameRandStateHash
    std::uint64_t enemies = 0;   // every enemy's and boss's position and health
    std::uint64_t world = 0;     // every entity's position and velocity
    friend bool operator==(const DYReplayState&, const DYReplayState&) = default;
};

struct DYReplayCheckpoint {
    std::uint32_t frame = 0; // frames played before it was taken
    DYReplayState state;
    friend bool operator==(const DYReplayCheckpoint&, const DYReplayCheckpoint&) = default;
};

struct DYReplayFileHash {
    std::string path;
    std::uint64_t hash = 0;
    friend bool operator==(const DYReplayFileHash&, const DYReplayFileHash&) = default;
};

struct DYReplay {
    std::string gameVersion;
    std::uint8_t stage = 1; // 1..3
    std::uint8_t difficulty = 1; // 0 Easy, 1 Normal, 2 Hard
    std::uint32_t seed = 0;
    // The frame that builds a stage moves it by the step of the frame
    // before, which belongs to the scene left.
    float entryFrameDelta = 0.016666668f;
    // The run's score as the stage began (a later stage carries it on).
    std::int64_t startScore = 0;
    std::uint8_t startMultiplier = 1;
    std::uint8_t startChain = 2; // Polarity: 2, no kill yet
    std::int64_t recordedAt = 0;
    bool cleared = false;
    std::int64_t score = 0;
    std::vector<DYReplayFileHash> files;
    std::vector<DYReplayFrame> frames;
    std::vector<DYReplayCheckpoint> checkpoints;
    friend bool operator==(const DYReplay&, const DYReplay&) = default;
};

// Longest run a replay may hold: four hours at 60 frames a second.
inline constexpr std::uint32_t kReplayMaxFrames = 4u * 60u * 60u * 60u;

std::string EncodeReplay(const DYReplay& replay);

// The replay in bytes, or an error saying what is wrong ("truncated in the
// frame stream", "made by replay format 9; this game reads format 1").
struct DYReplayDecoded {
    std::optional<DYReplay> replay;
    std::string error;
};
DYReplayDecoded DecodeReplay(const std::string& bytes);

// The file at path; an error names the file. Written to a temporary file
// beside it and renamed, so a failed save leaves any earlier file whole.
DYReplayDecoded ReadReplayFile(const std::string& path);
bool WriteReplayFile(const std::string& path, const DYReplay& replay, std::string* error = nullptr);

// FNV-1a over bytes; over a file's bytes (0 and false when it cannot be read).
std::uint64_t HashBytes(const std::string& bytes);
bool HashFile(const std::string& path, std::uint64_t& hash);

} // namespace DY
