// Writing and reading replays. The reader trusts nothing it reads: every
// count is checked against the bytes left before anything is reserved, so a
// short or hostile file costs no more memory than its own size.
#include "game/data/replay_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/data/replace_file.hpp"

namespace DY {

// Raw keys take the slots straight after the action slots, in table order, so reordering
// kReplayRawKeys would change what the slots in existing replays mean. A key outside the table
// gives -1, which must not be stored as a slot.
int ReplayRawKeySlot(int key) {
    for (std::size_t i = 0; i < kReplayRawKeys.size(); ++i)
        if (kReplayRawKeys[i] == key) return kReplayActionSlots + static_cast<int>(i);
    return -1;
}

// Mixes each byte in by xor and then multiplies, wrapping modulo 2^64, so the order of the bytes
// matters. Both constants belong to the file format: with others, the check hash of every existing
// replay would fail to match. Bytes are taken as unsigned so that the result does not depend on
// the signedness of char.
std::uint64_t HashBytes(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// An unopened file sets hash to 0 and returns false; an empty file returns true with the starting
// constant. The return value tells failure apart, not the hash.
bool HashFile(const std::string& path, std::uint64_t& hash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        hash = 0;
        return false;
    }
    // Binary mode and stream-buffer iterators take the bytes as they are, with no newline
    // translation or skipped whitespace, so a file hashes alike on each system.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    hash = HashBytes(bytes);
    return true;
}

namespace {

constexpr std::uint32_t kFloatStepBits = 0x3C888889u; // 1/60 s as single precision
constexpr std::size_t kMaxFiles = 64;
constexpr std::size_t kMaxString = 1024;
// In order: frame, three floats, shield, score, multiplier and three 64-bit values, 56 bytes in
// all. It must follow any change to the checkpoint fields in EncodeStage and DecodeStage, since
// the reader tests the count against it.
constexpr std::size_t kCheckpointBytes = 4 + 4 * 3 + 4 + 8 + 4 + 8 * 3;

// Copying the bytes is the defined way to see a float's bit pattern. Storing the pattern brings
// back the exact value, with no rounding through text.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
float FromBits(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Appends to a growing byte string. Integers go out lowest byte first by shifting, so the result
// does not depend on the machine's own byte order: U16(0x1234) writes 34 then 12.
class Writer {
public:
    std::string out;
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void U64(std::uint64_t v) { Le(v, 8); }
    void F32(float v) { U32(Bits(v)); }
    // The length prefix and the copied text are cut at the same limit, so they agree, and
    // Reader::Str accepts what is written.
    void Str(const std::string& s) {
        U16(static_cast<std::uint16_t>(std::min(s.size(), kMaxString)));
        out.append(s, 0, std::min(s.size(), kMaxString));
    }
    // Writes seven bits per byte, lowest first, with the top bit set on all but the last byte. 300
    // becomes AC 02: the low seven bits, 2C, with the flag added, then 300 >> 7 = 2.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }

private:
    void Le(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
};

// Reads forward; the first failure sticks and names the part being read.
class Reader {
public:
    // begin must not be past end, because Left() subtracts them unsigned. The reader keeps a
    // reference to the bytes and copies none, so they must outlive it.
    Reader(const std::string& bytes, std::size_t begin, std::size_t end) : bytes(bytes), end(end), at(begin) {}
    std::string error;
    // Set by the caller before each section; it only words the error messages.
    const char* part = "header";

    bool Ok() const { return error.empty(); }
    std::size_t Left() const { return end - at; }
    std::size_t At() const { return at; }

    // Comparing n with what is left, rather than at + n with end, cannot overflow however large n
    // is. After an earlier failure it returns false, so the position stops moving.
    bool Need(std::size_t n) {
        if (!Ok()) return false;
        if (Left() < n) {
            error = std::string("truncated in the ") + part;
            return false;
        }
        return true;
    }
    // Returns 0 after a failure, which lets callers read many fields in a row and test Ok() once.
    // Such zeros must not be taken for data.
    std::uint64_t Le(int n) {
        if (!Need(static_cast<std::size_t>(n))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += static_cast<std::size_t>(n);
        return v;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
    void Skip(std::size_t n) {
        if (Need(n)) at += n;
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Le(4)); }
    std::uint64_t U64() { return Le(8); }
    float F32() { return FromBits(U32()); }
    std::string Str() {
        const std::uint16_t n = U16();
        // Fail makes the Need that follows return false, so an overlong name ends in an empty
        // string without a separate return.
        if (n > kMaxString) Fail("a name longer than any the game writes");
        if (!Need(n)) return {};
        std::string s = bytes.substr(at, n);
        at += n;
        return s;
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        // Shifts of 0 to 63 allow ten bytes, enough for 64 bits. A tenth byte that still has its
        // top bit set falls out of the loop as an error.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = U8();
            if (!Ok()) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return v;
        }
        Fail("a number that never ends");
        return 0;
    }
    // Keeps the first error only. A check that trips over the zeros of a truncated read therefore
    // cannot replace the "truncated" message.
    void Fail(const std::string& what) {
        if (Ok()) error = std::string("corrupt ") + part + ": " + what;
    }

private:
    const std::string& bytes;
    std::size_t end;
    std::size_t at;
};

// Folds the sign into the lowest bit so that small changes in either direction stay small for
// Varint: 0, -1, 1, -2 become 0, 1, 2, 3. The right shift gives all ones for a negative value,
// which flips the other bits.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// Undoes ZigZag: 3 gives 1 xor -1, which is -2.
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// The keys held in the next frame, as the events of this one leave them: a
// frame's held keys are written only where they differ from this.
std::uint16_t HeldAfter(std::uint16_t held, const std::vector<DYReplayEvent>& events) {
    for (const DYReplayEvent& e : events) {
        if (e.slot >= kReplayPadSlot) continue;
        const auto bit = static_cast<std::uint16_t>(1u << e.slot);
        held = e.action == 0 ? static_cast<std::uint16_t>(held & ~bit) : static_cast<std::uint16_t>(held | bit);
    }
    return held;
}

// A frame with no events, the same time step and the expected held keys joins a run, and up to 128
// of these share one byte. Other frames start with a byte of flags naming the parts that follow.
// The starting step and held keys must be the same as in DecodeFrames.
std::string EncodeFrames(const std::vector<DYReplayFrame>& frames) {
    Writer w;
    std::uint32_t lastBits = kFloatStepBits;
    std::uint16_t lastHeld = 0;
    std::size_t i = 0;
    while (i < frames.size()) {
        const DYReplayFrame& f = frames[i];
        const std::uint32_t bits = Bits(f.frameDelta);
        if (bits == lastBits && f.held == lastHeld && f.events.empty()) {
            std::size_t run = 1;
            while (run < 128 && i + run < frames.size()) {
                const DYReplayFrame& g = frames[i + run];
                if (Bits(g.frameDelta) != bits || g.held != lastHeld || !g.events.empty()) break;
                ++run;
            }
            // The top bit marks a run and the low seven hold its length less one. 300 idle frames
            // at the starting step become FF FF AB, for 128, 128 and 44. A run leaves lastBits and
            // lastHeld as they are, because its frames equal them.
            w.U8(static_cast<std::uint8_t>(0x80 | (run - 1)));
            i += run;
            continue;
        }
        // More than 255 events in one frame never come from a keyboard;
        // the excess is dropped rather than the file made unreadable.
        const std::size_t events = std::min<std::size_t>(f.events.size(), 255);
        // Bit 0 announces the held keys, bit 1 a change of time step and bit 2 events. The parts
        // follow in that order and the decoder reads them so.
        const std::uint8_t h =
            static_cast<std::uint8_t>((f.held != lastHeld ? 1 : 0) | (bits != lastBits ? 2 : 0) | (events > 0 ? 4 : 0));
        w.U8(h);
        if (h & 1) w.U16(f.held);
        // The difference is taken between bit patterns, so it is exact, and close frame times have
        // close patterns: a change of -64 to 63 fits in one byte.
        if (h & 2) w.Varint(ZigZag(static_cast<std::int64_t>(bits) - static_cast<std::int64_t>(lastBits)));
        if (h & 4) {
            w.U8(static_cast<std::uint8_t>(events));
            for (std::size_t e = 0; e < events; ++e)
                w.U8(static_cast<std::uint8_t>((f.events[e].slot & 0x0F) << 2 | (f.events[e].action & 0x03)));
        }
        lastBits = bits;
        lastHeld = HeldAfter(f.held, f.events);
        ++i;
    }
    return w.out;
}

// Rebuilds frames by keeping the same last step and last held keys as EncodeFrames. The frame
// total is checked before each insertion, so a stream of run codes cannot grow the list past
// count.
void DecodeFrames(Reader& r, std::size_t streamEnd, std::uint32_t count, std::vector<DYReplayFrame>& frames) {
    r.part = "frame stream";
    std::uint32_t lastBits = kFloatStepBits;
    std::uint16_t lastHeld = 0;
    while (r.Ok() && r.At() < streamEnd) {
        const std::uint8_t h = r.U8();
        if (h & 0x80) {
            const std::size_t run = (h & 0x7F) + 1u;
            if (frames.size() + run > count) return r.Fail("more frames than the header says");
            frames.insert(frames.end(), run, DYReplayFrame{FromBits(lastBits), lastHeld, {}});
            continue;
        }
        // Bits 3 to 6 have no meaning in this format, so a code that uses one is refused instead
        // of being read with the wrong layout.
        if (h & 0x78) return r.Fail("an unknown frame code");
        if (frames.size() + 1 > count) return r.Fail("more frames than the header says");
        DYReplayFrame f;
        f.held = (h & 1) ? r.U16() : lastHeld;
        std::uint32_t bits = lastBits;
        if (h & 2) {
            const std::uint64_t change = r.Varint();
            // Two bit patterns are never more than 2^32 apart.
            if (change > (1ull << 33)) return r.Fail("a frame time out of range");
            // The bound above keeps this sum within 64 bits. The result must still be tested, as
            // it can land below 0 or above the largest 32-bit pattern.
            const std::int64_t next = static_cast<std::int64_t>(lastBits) + UnZigZag(change);
            if (next < 0 || next > 0xFFFFFFFFll) return r.Fail("a frame time out of range");
            bits = static_cast<std::uint32_t>(next);
        }
        f.frameDelta = FromBits(bits);
        if (h & 4) {
            const std::uint8_t n = r.U8();
            if (n == 0) return r.Fail("an empty event list");
            if (!r.Need(n)) return;
            f.events.reserve(n);
            for (int e = 0; e < n; ++e) {
                const std::uint8_t b = r.U8();
                const DYReplayEvent ev{static_cast<std::uint8_t>(b >> 2), static_cast<std::uint8_t>(b & 3)};
                // These two slots accept only actions 0 and 1, while the lower slots also accept
                // 2.
                const bool toggle = ev.slot == kReplayFocusSlot || ev.slot == kReplayPadSlot;
                if (ev.slot > kReplayFocusSlot || ev.action > 2 || (toggle && ev.action > 1))
                    return r.Fail("an event of no known key");
                f.events.push_back(ev);
            }
        }
        // A failed read above has left zeros in the frame, so it must not be stored.
        if (!r.Ok()) return;
        frames.push_back(std::move(f));
        lastBits = bits;
        // The frame has been moved from, so its held keys and events are read from the list.
        lastHeld = HeldAfter(frames.back().held, frames.back().events);
    }
    if (r.Ok() && frames.size() != count) r.Fail("fewer frames than the header says");
}

// A stage's record: everything of its replay, without the file's frame.
void EncodeStage(Writer& w, const DYReplay& replay) {
    w.Str(replay.gameVersion);
    w.U8(replay.stage);
    w.U8(replay.difficulty);
    w.U32(replay.seed);
    w.F32(replay.entryFrameDelta);
    w.U64(static_cast<std::uint64_t>(replay.startScore));
    w.U8(replay.startMultiplier);
    w.U8(replay.startChain);
    w.U64(static_cast<std::uint64_t>(replay.recordedAt));
    w.U8(replay.cleared ? 1 : 0);
    w.U64(static_cast<std::uint64_t>(replay.score));
    w.U32(static_cast<std::uint32_t>(replay.frames.size()));
    const std::size_t files = std::min(replay.files.size(), kMaxFiles);
    w.U16(static_cast<std::uint16_t>(files));
    for (std::size_t i = 0; i < files; ++i) {
        w.Str(replay.files[i].path);
        w.U64(replay.files[i].hash);
    }
    // Encoded separately because its byte length is written ahead of it.
    const std::string stream = EncodeFrames(replay.frames);
    w.U32(static_cast<std::uint32_t>(stream.size()));
    w.out += stream;
    w.U32(static_cast<std::uint32_t>(replay.checkpoints.size()));
    for (const DYReplayCheckpoint& c : replay.checkpoints) {
        w.U32(c.frame);
        w.F32(c.state.playerX);
        w.F32(c.state.playerY);
        w.F32(c.state.health);
        w.U32(static_cast<std::uint32_t>(c.state.shield));
        w.U64(static_cast<std::uint64_t>(c.state.score));
        w.U32(static_cast<std::uint32_t>(c.state.multiplier));
        w.U64(c.state.random);
        w.U64(c.state.enemies);
        w.U64(c.state.world);
    }
}

// The stage's record in bytes[begin, end), which it must fill exactly. The
// file's hash has been checked: what is wrong here was written wrong.
std::string DecodeStage(const std::string& bytes, std::size_t begin, std::size_t end, DYReplay& replay) {
    Reader r(bytes, begin, end);
    replay.gameVersion = r.Str();
    replay.stage = r.U8();
    replay.difficulty = r.U8();
    replay.seed = r.U32();
    replay.entryFrameDelta = r.F32();
    replay.startScore = static_cast<std::int64_t>(r.U64());
    replay.startMultiplier = r.U8();
    replay.startChain = r.U8();
    replay.recordedAt = static_cast<std::int64_t>(r.U64());
    const std::uint8_t cleared = r.U8();
    replay.score = static_cast<std::int64_t>(r.U64());
    const std::uint32_t frameCount = r.U32();
    const std::uint16_t fileCount = r.U16();
    // The fields were read without checks, so after a truncation the stage is 0 and this test
    // fails too, but the earlier message stands. The counts are bounded here before the lists they
    // size are read.
    if (replay.stage < 1 || replay.stage > 3) r.Fail("a stage other than 1, 2 or 3");
    if (replay.difficulty > 2) r.Fail("an unknown difficulty");
    if (replay.startChain > 2) r.Fail("an unknown chain polarity");
    if (cleared > 1) r.Fail("a cleared flag other than 0 or 1");
    if (frameCount > kReplayMaxFrames) r.Fail("more frames than four hours of play");
    if (fileCount > kMaxFiles) r.Fail("more level files than any stage uses");
    replay.cleared = cleared == 1;
    r.part = "file list";
    for (std::uint16_t i = 0; i < fileCount && r.Ok(); ++i) {
        DYReplayFileHash f;
        f.path = r.Str();
        f.hash = r.U64();
        replay.files.push_back(std::move(f));
    }
    r.part = "frame stream";
    const std::uint32_t streamBytes = r.U32();
    if (r.Need(streamBytes)) {
        // A byte covers at most 128 frames: a count beyond that is a lie,
        // found before the frames are reserved.
        if (static_cast<std::uint64_t>(streamBytes) * 128u < frameCount) r.Fail("more frames than its bytes hold");
        if (r.Ok()) {
            // The frame count may be up to 128 times the stream length, so the reservation is held
            // to the smaller of the two and the list grows if runs need more.
            replay.frames.reserve(std::min<std::size_t>(frameCount, streamBytes));
            DecodeFrames(r, r.At() + streamBytes, frameCount, replay.frames);
        }
    }
    r.part = "checkpoints";
    const std::uint32_t checkpoints = r.U32();
    // Demanding equality also makes the checkpoints end exactly at the end of the record: three
    // need 168 bytes left, no more and no fewer. The product is taken in 64 bits, since in 32 a
    // huge count could wrap round to a fitting size.
    if (r.Ok() && static_cast<std::uint64_t>(checkpoints) * kCheckpointBytes != r.Left())
        r.Fail("a checkpoint count that does not fit its bytes");
    if (r.Ok()) replay.checkpoints.reserve(checkpoints);
    for (std::uint32_t i = 0; i < checkpoints && r.Ok(); ++i) {
        DYReplayCheckpoint c;
        c.frame = r.U32();
        c.state.playerX = r.F32();
        c.state.playerY = r.F32();
        c.state.health = r.F32();
        c.state.shield = static_cast<std::int32_t>(r.U32());
        c.state.score = static_cast<std::int64_t>(r.U64());
        c.state.multiplier = static_cast<std::int32_t>(r.U32());
        c.state.random = r.U64();
        c.state.enemies = r.U64();
        c.state.world = r.U64();
        // A checkpoint may stand at the frame count itself, and two may share a frame; only a step
        // backwards or beyond the end is refused.
        if (c.frame > replay.frames.size() ||
            (!replay.checkpoints.empty() && c.frame < replay.checkpoints.back().frame))
            r.Fail("checkpoints out of order");
        replay.checkpoints.push_back(c);
    }
    return r.error;
}

// A whole game has stages 1, 2 and 3 in this order, of one difficulty.
constexpr std::size_t kGameStages = 3;

} // namespace

std::size_t DYReplayRecord::Frames() const {
    std::size_t n = 0;
    for (const DYReplay& s : stages) n += s.frames.size();
    return n;
}

// Any 32-bit pattern can be decoded as a frame time, so NaN, infinite and negative steps are left
// out; one NaN would otherwise spoil the whole sum.
double DYReplayRecord::Seconds() const {
    double t = 0.0;
    for (const DYReplay& s : stages)
        for (const DYReplayFrame& f : s.frames)
            if (std::isfinite(f.frameDelta) && f.frameDelta > 0.0f) t += f.frameDelta;
    return t;
}

// Writes the magic, version, kind and stage count, then each stage behind its length, and last the
// hash. DecodeReplay accepts one stage when wholeGame is false and three when it is true, so a
// record needs that shape to be read back.
std::string EncodeReplay(const DYReplayRecord& record) {
    Writer w;
    w.out.append(kReplayMagic, 4);
    w.U16(kReplayFormatVersion);
    w.U8(record.wholeGame ? 1 : 0);
    const std::size_t count = std::min<std::size_t>(record.stages.size(), 255);
    w.U8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // A writer of its own gives the stage's length before its bytes are added.
        Writer stage;
        EncodeStage(stage, record.stages[i]);
        w.U32(static_cast<std::uint32_t>(stage.out.size()));
        w.out += stage.out;
    }
    // Covers all bytes before it, magic and version included, so it must be appended last.
    w.U64(HashBytes(w.out));
    return w.out;
}

std::string EncodeReplay(const DYReplay& stage) { return EncodeReplay(DYReplayRecord(stage)); }

// Checks go from the cheapest to the most detailed: magic, version, size, hash, then contents. The
// version comes before the hash so that a file of another format is reported as such. On failure
// error is set and the decoded record is not handed over.
DYReplayDecoded DecodeReplay(const std::string& bytes) {
    DYReplayDecoded result;
    if (bytes.size() < 6 || std::memcmp(bytes.data(), kReplayMagic, 4) != 0) {
        result.error = "not a replay (it does not start with DYRP)";
        return result;
    }
    const std::uint16_t version =
        static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8);
    if (version < kReplayOldestFormat || version > kReplayFormatVersion) {
        result.error = "made by replay format " + std::to_string(version) + "; this game reads formats " +
                       std::to_string(kReplayOldestFormat) + " and " + std::to_string(kReplayFormatVersion);
        return result;
    }
    // Six bytes of magic and version plus eight of hash. This also ensures that body is at least
    // 6, so the readers below never get a reversed range.
    if (bytes.size() < 14) {
        result.error = "truncated in the header";
        return result;
    }
    // The trailing hash first: a file cut short or changed anywhere says so
    // plainly, before any of its counts are believed.
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[body + i])) << (8 * i);
    if (HashBytes(bytes.substr(0, body)) != stored) {
        result.error = "truncated or corrupt (its check hash does not match)";
        return result;
    }

    DYReplayRecord record;
    // Format 1 holds a single stage straight after the version, with no kind, count or length
    // before it.
    if (version == 1) {
        record.stages.emplace_back();
        result.error = DecodeStage(bytes, 6, body, record.stages.back());
        if (result.error.empty()) result.record = std::move(record);
        return result;
    }
    Reader r(bytes, 6, body);
    const std::uint8_t kind = r.U8();
    const std::uint8_t count = r.U8();
    if (kind > 1) r.Fail("an unknown kind of replay");
    else if (kind == 0 && count != 1) r.Fail("a stage's replay of other than one stage");
    else if (kind == 1 && count != kGameStages) r.Fail("a whole game of other than three stages");
    record.wholeGame = kind == 1;
    for (std::uint8_t i = 0; i < count && r.Ok(); ++i) {
        r.part = "stage list";
        const std::uint32_t length = r.U32();
        if (!r.Need(length)) break;
        DYReplay stage;
        // The stage gets a reader of its own, limited to its length, so it cannot run into the
        // next stage. This reader stays at the stage's start until the Skip below.
        const std::string error = DecodeStage(bytes, r.At(), r.At() + length, stage);
        if (!error.empty()) {
            result.error = record.wholeGame ? "stage " + std::to_string(i + 1) + " of the game: " + error : error;
            return result;
        }
        // Stages are numbered from 1 and i from 0. The first stage sets the difficulty that the
        // others must match.
        if (record.wholeGame &&
            (stage.stage != i + 1 || (!record.stages.empty() && stage.difficulty != record.stages.front().difficulty)))
            r.Fail("a whole game whose stages are not 1, 2 and 3 of one difficulty");
        r.Skip(length);
        record.stages.push_back(std::move(stage));
    }
    if (r.Ok() && r.Left() != 0) r.Fail("bytes after the last stage");
    if (!r.Ok()) {
        result.error = r.error;
        return result;
    }
    result.record = std::move(record);
    return result;
}

DYReplayDecoded ReadReplayFile(const std::string& path) {
    DYReplayDecoded result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = path + ": cannot be read";
        return result;
    }
    // Never more than a long replay's worth, whatever sits at the path.
    constexpr std::size_t kMaxFileBytes = 64u << 20;
    std::string bytes;
    char buffer[1 << 16];
    // The last read usually comes up short and sets the fail state, yet gcount still tells how
    // much arrived. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so at most one buffer beyond the limit is held; a file of
        // exactly the limit is accepted.
        if (bytes.size() > kMaxFileBytes) {
            result.error = path + ": larger than any replay (over 64 MB)";
            return result;
        }
    }
    result = DecodeReplay(bytes);
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

// error may be null, and it is left untouched on success.
bool WriteReplayFile(const std::string& path, const DYReplayRecord& record, std::string* error) {
    const std::string problem = ReplaceFileWhole(path, EncodeReplay(record));
    if (!problem.empty() && error) *error = path + ": " + problem;
    return problem.empty();
}

} // namespace DY
