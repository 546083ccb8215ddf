// Makes every sound file of the game: one job per file, spread over worker
// threads (the long music jobs first), each synthesising, levelling and
// encoding its file. With ASSETGEN_MIX_REPORT set in the environment, every
// music part's level is printed as it is mixed: the aid for balancing a mix.
#include "sound/sound.hpp"

#include "sound/audio_file.hpp"
#include "sound/busfx.hpp"
#include "sound/effects.hpp"
#include "sound/music.hpp"
#include "sound/sound_list.hpp"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {

namespace {

using namespace synth;
namespace fs = std::filesystem;

// Music is levelled to one integrated loudness, then limited; effects are set
// by peak, each to a level that suits how often and how loud it is heard.
constexpr double kMusicLufs = -16.0;
constexpr float kMusicCeilingDb = -1.5f;
constexpr double kVorbisQuality = 0.4; // about 128 kbit/s for stereo at 44.1 kHz

// The path is relative to the resource directory and must equal its entry in the sound list
// character for character, since GenerateSounds pairs the two by comparing them.
struct Effect {
    std::string_view path;
    Mono (*make)();
    // Level in decibels that the highest sample is scaled to.
    float peakDb;
};

struct Music {
    std::string_view path;
    Song (*compose)();
    // Used twice: for the random draws of the render and, in MakeMusic, for the number passed to
    // WriteOgg.
    uint64_t seed;
};

const Effect kEffects[] = {
    {"Audio/SFX/Health warning.wav", sfx::HealthWarning, -3.0f},
    {"Audio/SFX/SCI-FI-WHOOSH_GEN-HDF-20841.wav", sfx::PlayerHit, -2.0f},
    {"Audio/SFX/SCI-FI-POWER-UP_GEN-HDF-20770.wav", sfx::PowerUpPickup, -3.0f},
    {"Audio/SFX/SciFiBeep CTE02_34.2.wav", sfx::PolaritySwitch, -7.0f},
    {"Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20663.wav", sfx::EnemyExplosion, -2.0f},
    {"Audio/SFX/PINBALL-MACHINE_GEN-HDF-19173.wav", sfx::BulletHit, -10.0f},
    {"Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20664.wav", sfx::MissileHit, -3.0f},
    {"Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20660.wav", sfx::BigExplosion, -1.5f},
    {"Audio/SFX/SCI-FI-HIT_GEN-HDF-20685.wav", sfx::MenuActivate, -4.0f},
    {"Audio/SFX/COMPUTER-LAPTOP_GEN-HDF-08250.wav", sfx::MenuMove, -9.0f},
};

const Music kMusic[] = {
    {"Audio/BGM/Menu.ogg", music::MenuTheme, 101},
    {"Audio/BGM/LATIN FUTURA - NewAge MSCNEW1_57.ogg", music::StageOne, 57},
    {"Audio/BGM/KEEPING UP - DanceTechno MSCDNT1_33.ogg", music::StageTwo, 33},
    {"Audio/BGM/SUMO ROMP - DanceTechno MSCDNT2_41.ogg", music::StageThree, 41},
    {"Audio/BGM/SOLE GROOVE - DanceTechno MSCDNT2_45.ogg", music::BossFight, 45},
    {"Audio/BGM/SCI-FI-SPACE-STATION_GEN-HDF-20810.ogg", music::LoseScreen, 20810},
};

bool MakeEffect(const fs::path& root, const Effect& e) {
    Mono s = e.make();
    // Done before the peak is measured, because a constant offset would count towards the peak and
    // spoil the scaling.
    RemoveDc(s, 25.0f);
    const float peak = Peak(s);
    // Written as a negation so that a peak that is not a number fails as well as a peak of zero.
    // It also protects the division below.
    if (!(peak > 0.0f)) {
        std::fprintf(stderr, "assetgen: %s: synthesised silence\n", std::string(e.path).c_str());
        return false;
    }
    // For a target of -3 dB (0.708) and a measured peak of 0.5 the factor is about 1.416.
    Scale(s, DbToGain(e.peakDb) / peak);
    FadeEdges(s, 0.0015f, 0.02f);
    return WriteWav(root / e.path, s);
}

bool MakeMusic(const fs::path& root, const Music& m) {
    const Song song = m.compose();
    if (std::getenv("ASSETGEN_MIX_REPORT")) std::printf("%s\n", std::string(m.path).c_str());
    // Compared before rendering, so that a song that disagrees with the list fails without the
    // cost of a render. Tempo and bar count must match exactly, and the bar must have 4 beats. A
    // path that is not listed passes here; GenerateSounds has already checked for that.
    for (const sounds::SoundFile& f : sounds::kSoundFiles) {
        if (f.path == m.path && (f.bpm != song.bpm || f.bars != song.bars || song.beatsPerBar != 4)) {
            std::fprintf(stderr, "assetgen: %s: composed as %d bars at %g BPM, listed as %d bars at %g BPM\n",
                         std::string(m.path).c_str(), song.bars, song.bpm, f.bars, f.bpm);
            return false;
        }
    }
    Stereo s = RenderSong(song, m.seed);
    NormaliseLoop(s, kMusicLufs, kMusicCeilingDb);
    StartLoopAtQuietPoint(s, 0.06f);
    // The seed fills the low digits of the number: 101 gives 0x44590065. Keep seeds distinct if
    // these numbers are to stay distinct.
    return WriteOgg(root / m.path, s, kVorbisQuality, static_cast<uint32_t>(0x44590000u + m.seed), true);
}

} // namespace

// Checks the tables against the sound list, creates the folders, then runs the jobs. Returns false
// if any of these fails; a failed job does not stop the others, so some files may already be
// written.
bool GenerateSounds(const fs::path& resourceDir, unsigned threads) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::function<bool()>> jobs;
    // The lambdas hold references: to table entries that live as long as the program, and to
    // `resourceDir`, which stays valid because all threads are joined before returning. Music must
    // be queued before effects, as the error path in the worker turns a job number back into a
    // table entry.
    for (const Music& m : kMusic) jobs.push_back([&resourceDir, &m] { return MakeMusic(resourceDir, m); });
    for (const Effect& e : kEffects) jobs.push_back([&resourceDir, &e] { return MakeEffect(resourceDir, e); });

    // Every listed file must have a maker, and nothing is made that is not listed.
    bool ok = true;
    for (const sounds::SoundFile& f : sounds::kSoundFiles) {
        // A maker counts only if both path and kind agree, so a music file listed as an effect
        // shows up as having 0 generators.
        int makers = 0;
        for (const Music& m : kMusic) makers += m.path == f.path && f.kind == sounds::Kind::Music;
        for (const Effect& e : kEffects) makers += e.path == f.path && f.kind == sounds::Kind::Effect;
        if (makers != 1) {
            std::fprintf(stderr, "assetgen: %s has %d generators\n", std::string(f.path).c_str(), makers);
            ok = false;
        }
    }
    // Catches what the loop above cannot: a maker whose path is not listed. The tables hold 16
    // entries, and a seventeenth for an unlisted file would leave every count above at 1 but fail
    // here.
    if (jobs.size() != std::size(sounds::kSoundFiles)) {
        std::fprintf(stderr, "assetgen: %zu sound generators for %zu listed files\n", jobs.size(),
                     std::size(sounds::kSoundFiles));
        ok = false;
    }
    // Waits until now so that all mismatches are printed in one run, still before anything is
    // written.
    if (!ok) return false;

    // Done once, before the workers start. Folders that already exist are not an error.
    for (const fs::path& dir : {resourceDir / "Audio" / "SFX", resourceDir / "Audio" / "BGM"}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
            return false;
        }
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> allOk{true};
    auto worker = [&] {
        // The atomic increment hands each job number to exactly one worker. A worker that finishes
        // early simply takes the next, and stops once the numbers run out.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            bool done = false;
            // An exception leaving a thread's function would end the whole program, so it is
            // turned into one failed job with a message.
            try {
                done = jobs[i]();
            } catch (const std::exception& ex) {
                // Job numbers run through the music table first: with 6 songs, job 6 is the first
                // effect.
                const std::string_view path =
                    i < std::size(kMusic) ? kMusic[i].path : kEffects[i - std::size(kMusic)].path;
                std::fprintf(stderr, "assetgen: %s: %s\n", std::string(path).c_str(), ex.what());
            }
            // Workers only ever set this to false, so one failure cannot be undone by a later
            // success.
            if (!done) allOk = false;
        }
    };
    // At least one worker, even when `threads` is 0, and never more than there are jobs.
    const unsigned count = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: a count of 4 starts three threads.
    for (unsigned t = 1; t < count; ++t) pool.emplace_back(worker);
    worker();
    // Must finish before the result is read and before the locals that the workers use by
    // reference go away.
    for (std::thread& t : pool) t.join();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %zu sounds in %.2f s on %u threads\n", jobs.size(), seconds, count);
    return allOk;
}

} // namespace assetgen
