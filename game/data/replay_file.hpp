// A recorded run of one stage, or of a whole game, and its file.
//
// What a stage's replay holds: the difficulty, the seed the stage's random
// numbers took when it was built, and for every frame of the loop the frame
// time it measured (every time step of the frame follows from it: the
// clamp, a pause, the catch-up steps) with the keys held and the key and
// focus events of its event poll. Every 60 frames, and once at the end, a
// checkpoint of the game state, so a playback that goes its own way is
// caught near where it starts to. A whole game, from stage 1 to the
// credits, is the replays of its three stages in order, each with its own
// seed and the score it began with.
//
// The file, little-endian throughout (format 2, written by this game):
//     "DYRP"  u16 format version (kReplayFormatVersion)
//     u8 kind (0 one stage, 1 a whole game)   u8 stage count
//     each stage: u32 byte length, then its record (below)
//     u64 FNV-1a hash of every byte before it
// A stage's record:
//     str game version   u8 stage   u8 difficulty   u32 seed
//     f32 the frame time in force when the stage was built
//     i64 score, u8 multiplier, u8 chain polarity the stage began with
//     i64 recorded at (Unix seconds)   u8 cleared   i64 score   u32 frames
//     u16 file count, each: str path, u64 FNV-1a hash of its bytes
//     u32 byte length of the frame stream, the stream (below)
//     u32 checkpoint count, each: u32 frame, then the state's fields
// (str: u16 length, then that many bytes.) Format 1, of the first replays,
// is one stage without the kind and the lengths: "DYRP", u16 1, the
// stage's record, the hash.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DY {

inline constexpr char kReplayMagic[4] = {'D', 'Y', 'R', 'P'};
inline constexpr std::uint16_t kReplayFormatVersion = 2;
// The oldest format still read.
inline constexpr std::uint16_t kReplayOldestFormat = 1;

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
    std::int32_t shield = 0; // the ship's polarity: which bullets it soaks up
    std::int64_t score = 0;
    std::int32_t multiplier = 1;
    std::uint64_t random = 0;  // GameRandStateHash
    std::uint64_t enemies = 0; // every enemy's and boss's position and health
    std::uint64_t world = 0;   // every entity's position and velocity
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
    std::uint8_t stage = 1;      // 1..3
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

// What one file holds: one stage, or a whole game's three stages in order.
struct DYReplayRecord {
    bool wholeGame = false;
    std::vector<DYReplay> stages;

    DYReplayRecord() = default;
    explicit DYReplayRecord(DYReplay stage) { stages.push_back(std::move(stage)); }

    // The run's score at the end, its frames, and its length in seconds
    // (the recorded frame times), over every stage.
    std::int64_t Score() const { return stages.empty() ? 0 : stages.back().score; }
    std::size_t Frames() const;
    double Seconds() const;
    // When the last stage of it ended.
    std::int64_t RecordedAt() const { return stages.empty() ? 0 : stages.back().recordedAt; }
    int Difficulty() const { return stages.empty() ? 1 : stages.front().difficulty; }
    friend bool operator==(const DYReplayRecord&, const DYReplayRecord&) = default;
};

std::string EncodeReplay(const DYReplayRecord& record);
std::string EncodeReplay(const DYReplay& stage);

// The replay in bytes, of either format, or an error saying what is wrong
// ("truncated in the frame stream", "made by replay format 9; this game
// reads formats 1 and 2").
struct DYReplayDecoded {
    std::optional<DYReplayRecord> record;
    std::string error;
};
DYReplayDecoded DecodeReplay(const std::string& bytes);

// The file at path; an error names the file. Written to a temporary file
// beside it and renamed, so a failed save leaves any earlier file whole.
DYReplayDecoded ReadReplayFile(const std::string& path);
bool WriteReplayFile(const std::string& path, const DYReplayRecord& record, std::string* error = nullptr);

// FNV-1a over bytes; over a file's bytes (0 and false when it cannot be read).
std::uint64_t HashBytes(const std::string& bytes);
bool HashFile(const std::string& path, std::uint64_t& hash);

} // namespace DY
