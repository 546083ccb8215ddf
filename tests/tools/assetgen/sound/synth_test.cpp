// The sound generator's building blocks: the limiter's ceiling, loops that
// wrap their tails and effects round the loop point, the music notation, the
// loudness levelling and the reproducible Ogg files.
#include "sound/audio_file.hpp"
#include "sound/busfx.hpp"
#include "sound/instruments.hpp"
#include "sound/pattern.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using namespace assetgen::synth;
namespace fs = std::filesystem;

Stereo Sine(float hz, float amp, size_t frames) {
    Stereo s(frames);
    for (size_t i = 0; i < frames; ++i) {
        s.l[i] = amp * std::sin(kTwoPi * hz * static_cast<float>(i) / kRate);
        s.r[i] = s.l[i];
    }
    return s;
}

TEST(SynthLimiter, NothingPassesTheCeilingAndQuietPassagesAreUntouched) {
    for (bool loop : {false, true}) {
        Stereo s = Sine(220.0f, 0.3f, kRate);
        // Loud bursts at the very start, in the middle and at the very end:
        // the look-ahead must catch them even where it runs off either end.
        for (size_t i = 0; i < 400; ++i) {
            s.l[i] = s.r[i] = 1.8f * std::sin(0.3f * static_cast<float>(i));
            s.l[kRate / 2 + i] = 2.5f;
            s.r[kRate - 1 - i] = -3.0f;
        }
        const float quietBefore = s.l[kRate / 4];
        Limit(s, 0.8f, 0.0015f, 0.01f, loop);
        EXPECT_LE(PeakOf(s), 0.8f + 1e-6f) << "loop " << loop;
        EXPECT_NEAR(s.l[kRate / 4], quietBefore, 1e-4f) << "a passage far from any burst keeps its level";
    }
}

TEST(SynthLimiter, AsALoopTheGainIsContinuousAcrossTheLoopPoint) {
    // A burst right at the start of a loop must already pull the end down,
    // since the end runs straight into it.
    Stereo s = Sine(110.0f, 0.5f, kRate);
    for (size_t i = 0; i < 200; ++i) s.l[i] = s.r[i] = 1.5f * std::sin(kTwoPi * 110.0f * static_cast<float>(i) / kRate);
    Stereo wrapped = s;
    Limit(wrapped, 0.7f, 0.002f, 0.05f, true);
    const size_t n = wrapped.Frames();
    const float gainAtEnd = std::fabs(wrapped.l[n - 20]) / std::max(1e-6f, std::fabs(s.l[n - 20]));
    EXPECT_LT(gainAtEnd, 0.999f);
}

// One note held across the loop point of a two-bar song.
Song OneNoteSong(double beat, double beats, std::shared_ptr<const Patch> patch) {
    Song song;
    song.bpm = 120;
    song.bars = 2;
    Part& p = song.AddPart("tone", std::move(patch), 0.0f);
    p.Add(beat, beats, 69, 1.0f);
    return song;
}

TEST(SynthSong, ANoteRingingPastTheEndComesBackInAtTheStart) {
    auto tone = Make<Synth>(SynthParams{.wave1 = Wave::Sine,
                                        .wave2 = Wave::Sine,
                                        .mix2 = 0.0f,
                                        .attack = 0.01f,
                                        .decay = 0.1f,
                                        .sustain = 1.0f,
                                        .release = 0.2f,
                                        .cutoff = 15000,
                                        .envAmt = 0.0f,
                                        .keyTrack = 0.0f});
    // 2 bars at 120 BPM are 4 s; the note starts half a beat before the end
    // and is held for a beat, so it sounds over the loop point.
    const Stereo s = RenderSong(OneNoteSong(7.5, 1.0, tone), 1);
    ASSERT_EQ(s.Frames(), static_cast<size_t>(4 * kRate));
    const size_t n = s.Frames();
    float headLevel = 0.0f;
    for (size_t i = 0; i < kRate / 8; ++i) headLevel = std::max(headLevel, std::fabs(s.l[i]));
    EXPECT_GT(headLevel, 0.3f) << "the held note continues at the start";
    // Across the seam the sine moves on by one ordinary step.
    const float maxStep = kTwoPi * 440.0f / kRate * 1.5f;
    EXPECT_LT(std::fabs(s.l[0] - s.l[n - 1]), maxStep);
    // Nothing sounds in the middle, far from the note.
    EXPECT_LT(std::fabs(s.l[n / 2]), 1e-3f);
}

TEST(SynthSong, EffectsRunRoundTheLoopSoTheSeamIsSmooth) {
    auto pluck = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                         .wave2 = Wave::Saw,
                                         .attack = 0.002f,
                                         .decay = 0.2f,
                                         .sustain = 0.0f,
                                         .release = 0.1f,
                                         .cutoff = 3000});
    Song song = OneNoteSong(6.0, 0.25, pluck);
    song.parts.front().reverb = 1.0f;
    song.parts.front().delay = 1.0f;
    const Stereo s = RenderSong(song, 1);
    const size_t n = s.Frames();
    // The echoes and the reverb tail of a note near the end are heard at the start...
    double head = 0.0;
    for (size_t i = 0; i < kRate / 2; ++i) head += static_cast<double>(s.l[i]) * s.l[i];
    EXPECT_GT(head, 1e-4);
    // ...and join the end without a step larger than the tail's own steps.
    double largest = 0.0;
    for (size_t i = n - kRate / 2; i < n; ++i)
        largest = std::max(largest, static_cast<double>(std::fabs(s.l[i] - s.l[i - 1])));
    EXPECT_LE(std::fabs(s.l[0] - s.l[n - 1]), largest);
}

TEST(SynthPattern, ChordsNotesAndLinesReadAsWritten) {
    const Chord c = ParseChord("F#m7");
    EXPECT_EQ(c.root, 6);
    EXPECT_EQ(c.tones, (std::vector<int>{0, 3, 7, 10}));
    EXPECT_EQ(ParseChord("C/E").bass, 4);
    EXPECT_EQ(ParseChord("Bbmaj7").root, 10);
    EXPECT_EQ(Voicing(ParseChord("Am"), 60, 4), (std::vector<int>{60, 64, 69, 72}));
    struct Case {
        const char* name;
        int midi;
    } cases[] = {{"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Eb3", 51}, {"Cb4", 59}, {"B#3", 60}, {"E#5", 77}};
    for (const Case& k : cases) EXPECT_EQ(NoteNumber(k.name), k.midi) << k.name;
    EXPECT_EQ(NoteNumber("H4"), -1);
    EXPECT_THROW(ParseChord("Cmaj13#11"), std::invalid_argument);

    Part melody("m", nullptr);
    AddMelody(melody, "C5 - - . E5! | G5", 0.0, 0.5, 0.5f, 0.0f, 0.5f, 1.0f);
    ASSERT_EQ(melody.notes.size(), 3u);
    EXPECT_DOUBLE_EQ(melody.notes[0].beats, 1.5); // held for three steps
    EXPECT_DOUBLE_EQ(melody.notes[1].beat, 2.0);
    EXPECT_GT(melody.notes[1].vel, melody.notes[0].vel); // the accent
    EXPECT_DOUBLE_EQ(melody.notes[2].beat, 2.5);         // bar lines take no time
    EXPECT_THROW(AddMelody(melody, "C5 X9", 0.0), std::invalid_argument);

    Part bass("b", nullptr);
    AddBass(bass, Prog("Am G", 0.0), "1.5.8.3.", 0.0, 8.0, 33, 0.5);
    ASSERT_EQ(bass.notes.size(), 8u);
    const float expected[8] = {33, 40, 45, 36, 43, 50, 55, 47}; // A1 E2 A2 C2 | G2 D3 G3 B2
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(bass.notes[i].pitch, expected[i]) << "step " << i;

    Part drums("d", nullptr);
    RepeatHits(drums, "X...x...", 0, 2);
    EXPECT_EQ(drums.notes.size(), 8u); // two hits per 8 steps, over two bars of 16
}

TEST(SynthLoudness, LoopsAreLevelledToTheTargetUnderTheCeiling) {
    for (float amp : {0.02f, 0.9f}) {
        Stereo s = Sine(500.0f, amp, 4 * kRate);
        for (size_t i = 0; i < s.Frames(); i += kRate / 2) s.l[i] = s.r[i] = 3.0f * amp; // clicks to limit
        NormaliseLoop(s, -16.0, -1.5f);
        EXPECT_NEAR(IntegratedLoudness(s), -16.0, 0.5) << "from amplitude " << amp;
        EXPECT_LE(PeakOf(s), DbToGain(-1.5f) + 1e-6f);
    }
}

TEST(SynthLoop, StartingAtAQuietPointOnlyRotatesTheLoop) {
    Stereo s = Sine(97.0f, 0.6f, kRate);
    const Stereo original = s;
    const size_t moved = StartLoopAtQuietPoint(s, 0.03f);
    ASSERT_GT(moved, 0u);
    ASSERT_LE(moved, static_cast<size_t>(Frames(0.03)));
    const size_t n = s.Frames();
    for (size_t i = 0; i < n; i += 997) EXPECT_EQ(s.l[i], original.l[(i + n - moved) % n]);
    EXPECT_LT(std::fabs(s.l[0]), 0.01f) << "a first play starts near zero";
}

TEST(SynthFiles, OggFilesAreByteIdenticalAndDecodeToTheWrittenLength) {
    const fs::path dir = fs::path(DYADRA_BUILD_DIR) / "assetgen_sound_test";
    fs::create_directories(dir);
    const Stereo s = Sine(330.0f, 0.4f, kRate / 2 + 123);
    const fs::path a = dir / "a.ogg", b = dir / "b name with spaces.ogg";
    ASSERT_TRUE(WriteOgg(a, s, 0.4, 77));
    ASSERT_TRUE(WriteOgg(b, s, 0.4, 77));
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytes(a), bytes(b));
    SF_INFO info{};
    SNDFILE* f = sf_open(b.string().c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<float> decoded(static_cast<size_t>(info.frames) * 2);
    EXPECT_EQ(sf_readf_float(f, decoded.data(), info.frames), static_cast<sf_count_t>(s.Frames()));
    sf_close(f);
    EXPECT_EQ(info.channels, 2);

    // A loop is encoded running on into its own start and cut back to its
    // length: it decodes to exactly the frames written, ending as written.
    const Stereo loop = Sine(441.0f, 0.5f, 3 * kRate); // a whole number of periods
    const fs::path c = dir / "loop.ogg";
    ASSERT_TRUE(WriteOgg(c, loop, 0.4, 78, true));
    SF_INFO loopInfo{};
    SNDFILE* g = sf_open(c.string().c_str(), SFM_READ, &loopInfo);
    ASSERT_NE(g, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(loopInfo.frames, static_cast<sf_count_t>(loop.Frames()));
    std::vector<float> all(static_cast<size_t>(loopInfo.frames) * 2);
    EXPECT_EQ(sf_readf_float(g, all.data(), loopInfo.frames), loopInfo.frames);
    sf_close(g);
    double tailError = 0.0;
    for (size_t i = loop.Frames() - 256; i < loop.Frames(); ++i)
        tailError = std::max(tailError, static_cast<double>(std::fabs(all[2 * i] - loop.l[i])));
    EXPECT_LT(tailError, 0.02);

    const fs::path wav = dir / "m.wav";
    Mono m(1000, 0.25f);
    ASSERT_TRUE(WriteWav(wav, m));
    EXPECT_FALSE(WriteWav(dir / "no such folder" / "x.wav", m));
    fs::remove_all(dir);
}

} // namespace
