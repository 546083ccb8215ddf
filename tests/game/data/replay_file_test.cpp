// The replay file: what is written reads back the same, and a file that is
// cut short, changed, of another format or lying about its counts is
// refused with a message saying so, never believed.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data_test_files.hpp"
#include "game/data/replay_file.hpp"
#include "game/stages/replay_session.hpp"

using namespace DY;

namespace {

DYReplay SmallReplay() {
    DYReplay r;
    r.gameVersion = "t";
    r.stage = 2;
    r.difficulty = 2;
    r.seed = 12;
    r.entryFrameDelta = 0.5f;
    r.startScore = 4000;
    r.startMultiplier = 3;
    r.startChain = 1;
    r.recordedAt = 1766334600;
    r.cleared = true;
    r.score = 123456789012ll;
    r.files = {{"resources/Levels/Level02.json", 0x0123456789ABCDEFull},
               {"resources/Data/EnemyWaypoints/Hover.csv", 7}};
    // A long steady run (more than one run byte holds), odd frame times,
    // held actions changing with and without events, every kind of event.
    for (int i = 0; i < 300; ++i) r.frames.push_back({0.016666668f, 0x0011, {}});
    r.frames.push_back({0.0f, 0x0011, {{0, 1}, {4, 0}}});
    r.frames.push_back({0.25f, 0x0001, {{kReplayFocusSlot, 0}, {kReplayPadSlot, 1}, {12, 2}}});
    r.frames.push_back({0.016f, 0x7FFF, {}});
    r.frames.push_back({0.016f, 0x0000, {}});
    r.checkpoints = {{60, {-1.5f, 0.25f, 90.0f, 1, 4200, 8, 1, 2, 3}}, {304, {0.0f, -0.5f, 0.0f, 0, 0, 1, 4, 5, 6}}};
    return r;
}

// The header's fields as written for SmallReplay (version string "t"):
// after "DYRP", the version, the kind, the stage count and the stage's length.
constexpr std::size_t kRecordAt = 12;
constexpr std::size_t kStageAt = kRecordAt + 3, kFramesAt = kRecordAt + 40, kFileCountAt = kRecordAt + 44;

void PutLe(std::string& bytes, std::size_t at, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::string Flip(std::string bytes, std::size_t at) {
    if (at < bytes.size()) bytes.replace(at, 1, 1, static_cast<char>(bytes[at] ^ 0x10));
    return bytes;
}

// A change the trailing hash is made to agree with: the reader must find
// the lie in the contents themselves.
void Rehash(std::string& bytes) { PutLe(bytes, bytes.size() - 8, HashBytes(bytes.substr(0, bytes.size() - 8)), 8); }

} // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const DYReplay replay = SmallReplay();
    const std::string bytes = EncodeReplay(replay);
    const DYReplayDecoded read = DecodeReplay(bytes);
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, DYReplayRecord(replay));
    // The 299 steady frames after the first pack into three bytes, not one each.
    DYReplay shorter = replay;
    shorter.frames.erase(shorter.frames.begin() + 1, shorter.frames.begin() + 300);
    EXPECT_EQ(bytes.size() - EncodeReplay(shorter).size(), 3u);

    test::ScratchFolder folder;
    const std::string path = folder.Path("run.dyreplay");
    ASSERT_TRUE(WriteReplayFile(path, DYReplayRecord(replay)));
    const DYReplayDecoded file = ReadReplayFile(path);
    ASSERT_TRUE(file.record) << file.error;
    EXPECT_EQ(*file.record, DYReplayRecord(replay));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::string why;
    EXPECT_FALSE(WriteReplayFile(folder.Path("no/such/folder/run.dyreplay"), DYReplayRecord(replay), &why));
    EXPECT_NE(why.find("no/such/folder/run.dyreplay"), std::string::npos) << why;
    const DYReplayDecoded missing = ReadReplayFile(folder.Path("none.dyreplay"));
    EXPECT_FALSE(missing.record);
    EXPECT_EQ(missing.error, folder.Path("none.dyreplay") + ": cannot be read");
}

TEST(ReplayFile, BrokenFilesAreRefusedWithTheReason) {
    const std::string good = EncodeReplay(SmallReplay());
    struct Case {
        const char* name;
        std::function<std::string(std::string)> make;
        const char* error; // the start of the message
    };
    // Every case takes the file by value, the ones that change it and the
    // ones that do not alike.
    // NOLINTBEGIN(performance-unnecessary-value-param)
    const Case cases[] =
        {
            {"empty", [](std::string) { return std::string(); }, "not a replay"},
            {"another kind of file",
             [](std::string b) {
        b[3] = 'Q';
        return b;
             },
             "not a replay"},
            {"a newer format",
             [](std::string b) {
        PutLe(b, 4, 3, 2);
        return b;
             },
             "made by replay format 3; this game reads formats 1 and 2"},
               {"cut in the header", [](std::string b) { return b.substr(0, 12); }, "truncated in the header"},
               {"cut in the frames", [](std::string b) { return b.substr(0, 80); }, "truncated or corrupt"},
               {"last byte gone",
                [](std::string b) {
        b.pop_back();
        return b;
                },
                "truncated or corrupt"},
        {"one byte changed", [](std::string b) { return Flip(std::move(b), 60); }, "truncated or corrupt"},
        {"a stage that does not exist",
         [](std::string b) {
        b[kStageAt] = 7;
        Rehash(b);
        return b;
         },
         "corrupt header: a stage other than 1, 2 or 3"},
        {"four billion frames",
         [](std::string b) {
        PutLe(b, kFramesAt, 0xFFFFFFFFu, 4);
        Rehash(b);
        return b;
         },
         "corrupt header: more frames than four hours of play"},
        {"more frames than its bytes hold",
         [](std::string b) {
        PutLe(b, kFramesAt, 200000, 4);
        Rehash(b);
        return b;
         },
         "corrupt frame stream: more frames than its bytes hold"},
        {"fewer frames than the header says",
         [](std::string b) {
        PutLe(b, kFramesAt, 305, 4);
        Rehash(b);
        return b;
         },
         "corrupt frame stream: fewer frames than the header says"},
        {"a file list of 65535",
         [](std::string b) {
        PutLe(b, kFileCountAt, 65535, 2);
        Rehash(b);
        return b;
         },
         "corrupt header: more level files than any stage uses"},
        {"a checkpoint count of four billion",
         [](std::string b) {
        PutLe(b, b.size() - 8 - 2 * 56 - 4, 0xFFFFFFFFu, 4);
        Rehash(b);
        return b;
         },
         "corrupt checkpoints: a checkpoint count that does not fit its bytes"},
        };
    // NOLINTEND(performance-unnecessary-value-param)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DYReplayDecoded read = DecodeReplay(c.make(good));
        EXPECT_FALSE(read.record);
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << read.error;
    }
}

namespace {

// The three stages of a game, as the recorder hands them over.
DYReplayRecord SmallGame() {
    DYReplayRecord game;
    game.wholeGame = true;
    for (std::uint8_t stage = 1; stage <= 3; ++stage) {
        DYReplay r = SmallReplay();
        r.stage = stage;
        r.startScore = 1000 * stage;
        r.score = 1000 * (stage + 1);
        r.recordedAt += stage;
        game.stages.push_back(r);
    }
    return game;
}

// A stage's record as a file holds it, cut out of a one-stage file.
std::string RecordBytes(const DYReplay& r) {
    const std::string file = EncodeReplay(r);
    return file.substr(kRecordAt, file.size() - kRecordAt - 8);
}

// A format-2 file of these records, its lengths and hash put right.
std::string Pack(int kind, const std::vector<std::string>& records, const std::string& tail = {}) {
    std::string b = "DYRP";
    b += std::string("\x02\x00", 2);
    b.push_back(static_cast<char>(kind));
    b.push_back(static_cast<char>(records.size()));
    for (const std::string& r : records) {
        std::string length(4, '\0');
        PutLe(length, 0, r.size(), 4);
        b += length + r;
    }
    b += tail + std::string(8, '\0');
    Rehash(b);
    return b;
}

} // namespace

TEST(ReplayFile, AWholeGameReadsBackWithItsStagesInOrder) {
    const DYReplayRecord game = SmallGame();
    const DYReplayDecoded read = DecodeReplay(EncodeReplay(game));
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(*read.record, game);
    EXPECT_EQ(read.record->Score(), 4000);
    EXPECT_EQ(read.record->Frames(), 3 * SmallReplay().frames.size());
    EXPECT_EQ(read.record->RecordedAt(), SmallReplay().recordedAt + 3) << "a game is dated by its end";
}

TEST(ReplayFile, AFileOfTheFirstFormatStillReadsAndIsSavedWhole) {
    // A golden replay, written before whole games were.
    const std::string path = std::string(DYADRA_SOURCE_DIR) + "/tests/replays/stage1-normal.dyreplay";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 14u) << path;
    ASSERT_EQ(bytes[4], 1) << "no longer a file of format 1";
    const DYReplayDecoded read = DecodeReplay(bytes);
    ASSERT_TRUE(read.record) << read.error;
    ASSERT_EQ(read.record->stages.size(), 1u);
    EXPECT_FALSE(read.record->wholeGame);
    EXPECT_EQ(read.record->stages[0].stage, 1);
    EXPECT_GT(read.record->stages[0].frames.size(), 1000u);
    // Saved again, it is a file of today's format holding the same.
    const DYReplayDecoded again = DecodeReplay(EncodeReplay(*read.record));
    ASSERT_TRUE(again.record) << again.error;
    EXPECT_EQ(*again.record, *read.record);
    // Its own check still guards it.
    EXPECT_EQ(DecodeReplay(Flip(bytes, 100)).error.rfind("truncated or corrupt", 0), 0u);
}

TEST(ReplayFile, BrokenGamesAreRefusedWithTheReason) {
    const DYReplayRecord game = SmallGame();
    std::vector<std::string> records;
    for (const DYReplay& r : game.stages) records.push_back(RecordBytes(r));
    DYReplay easy = game.stages[1];
    easy.difficulty = 0;
    DYReplay noStage = game.stages[1];
    noStage.stage = 9;
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"an unknown kind", Pack(7, {records[0]}), "corrupt header: an unknown kind of replay"},
        {"a stage's file of two stages", Pack(0, {records[0], records[1]}),
         "corrupt header: a stage's replay of other"},
        {"a game of two stages", Pack(1, {records[0], records[1]}), "corrupt header: a whole game of other than three"},
        {"stages out of order", Pack(1, {records[0], records[2], records[1]}),
         "corrupt stage list: a whole game whose"},
        {"two difficulties", Pack(1, {records[0], RecordBytes(easy), records[2]}),
         "corrupt stage list: a whole game whose"},
        {"a broken second stage", Pack(1, {records[0], RecordBytes(noStage), records[2]}),
         "stage 2 of the game: corrupt header: a stage other than 1, 2 or 3"},
        {"a stage cut short", Pack(1, {records[0], records[1].substr(0, 40), records[2]}),
         "stage 2 of the game: truncated in the"},
        {"bytes after the last stage", Pack(1, records, "xyz"), "corrupt stage list: bytes after the last stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DYReplayDecoded read = DecodeReplay(c.bytes);
        EXPECT_FALSE(read.record);
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << read.error;
    }
    // A length that claims more than the file holds.
    std::string lying = Pack(1, records);
    PutLe(lying, 8, 0x7FFFFFFF, 4);
    Rehash(lying);
    EXPECT_EQ(DecodeReplay(lying).error, "truncated in the stage list");
}

// Run from the build folder, where the stages' files are.
TEST(ReplayFile, AReplayOfOtherLevelFilesSaysSoInsteadOfPlaying) {
    DYReplay replay = SmallReplay();
    replay.stage = 1;
    replay.files = StageFileHashes(1);
    ASSERT_GE(replay.files.size(), 2u);
    ASSERT_EQ(replay.files[0].path, "resources/Levels/Level01.json");

    std::string why;
    DYReplay changed = replay;
    changed.files[0].hash ^= 1;
    EXPECT_FALSE(StartReplayPlayback(changed, why));
    EXPECT_EQ(why,
              "made with other level files: resources/Levels/Level01.json differs from the one it was recorded with");

    DYReplay fewer = replay;
    fewer.files.pop_back();
    EXPECT_FALSE(StartReplayPlayback(fewer, why));
    EXPECT_NE(why.find("was not there when it was recorded"), std::string::npos) << why;

    EXPECT_TRUE(StartReplayPlayback(replay, why)) << why;
    StopReplayPlayback();
}
