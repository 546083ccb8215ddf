// Fuzzes the replay reader, of both formats and of one stage or a whole
// game: whatever the bytes, it either refuses them with a reason or returns
// one stage, or a game of stages 1, 2 and 3 of one difficulty, each with no
// more frames than four hours and its checkpoints within them and in order,
// which writes out to bytes that read back to the same file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/replay_file.hpp"

namespace {

int Check(const std::string& bytes) {
    const DY::DYReplayDecoded read = DY::DecodeReplay(bytes);
    if (!read.record) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    const DY::DYReplayRecord& record = *read.record;
    if (record.stages.size() != (record.wholeGame ? 3u : 1u)) std::abort();
    for (std::size_t i = 0; i < record.stages.size(); ++i) {
        const DY::DYReplay& replay = record.stages[i];
        if (replay.frames.size() > DY::kReplayMaxFrames || replay.stage < 1 || replay.stage > 3) std::abort();
        if (record.wholeGame && (replay.stage != i + 1 || replay.difficulty != record.stages[0].difficulty))
            std::abort();
        std::uint32_t last = 0;
        for (const DY::DYReplayCheckpoint& c : replay.checkpoints) {
            if (c.frame > replay.frames.size() || c.frame < last) std::abort();
            last = c.frame;
        }
    }
    const std::string once = DY::EncodeReplay(record);
    const DY::DYReplayDecoded again = DY::DecodeReplay(once);
    if (!again.record || DY::EncodeReplay(*again.record) != once) std::abort();
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    // Mutations almost never keep the trailing hash right; with it put
    // right the contents themselves are read, count by count.
    if (bytes.size() >= 14) {
        const std::uint64_t hash = DY::HashBytes(bytes.substr(0, bytes.size() - 8));
        for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>((hash >> (8 * i)) & 0xFF);
        Check(bytes);
    }
    return 0;
}
