// Renders a song loop: voices into a circular part buffer, the kick's ducking,
// the sends into the shared delay and reverb, and their returns.
#include "sound/song.hpp"

#include "sound/busfx.hpp"

#include <cstdio>
#include <cstdlib>

namespace assetgen::synth {

// 32 bars of 4 beats at 120 BPM last 64 seconds. Rounding to whole frames happens once, here, and
// every buffer in RenderSong takes its length from the result.
size_t Song::LoopFrames() const {
    const double seconds = bars * beatsPerBar * SecondsPerBeat();
    return static_cast<size_t>(std::llround(seconds * kRate));
}

// The level comes in decibels and is stored as a linear factor. Swing, looseness and velocity
// variation stay at 0 until Feel is called on the returned part.
Part& Song::AddPart(std::string name, std::shared_ptr<const Patch> patch, float gainDb, float pan, float reverbSend,
                    float delaySend, float duckDepth) {
    Part& p = parts.emplace_back(std::move(name), std::move(patch));
    p.gain = DbToGain(gainDb);
    p.pan = pan;
    p.reverb = reverbSend;
    p.delay = delaySend;
    p.duck = duckDepth;
    return p;
}

// Copies the beats as they are now, so call it after the trigger part has all its notes. The
// written beats are taken, without the part's swing or looseness.
void Song::DuckOn(const Part& trigger) {
    for (const Note& note : trigger.notes) duckTriggers.push_back(note.beat);
}

namespace {

// Adds `src` into the loop buffer starting at frame `start`, wrapping at the end.
void AddWrapped(Mono& dst, const float* src, size_t frames, size_t start, float gain) {
    const size_t n = dst.size();
    size_t pos = start % n;
    size_t done = 0;
    // Each pass runs to the end of the loop at most, then continues at frame 0, so a voice longer
    // than the loop goes round several times. With 100 frames in the loop, 250 frames from 90 are
    // added in runs of 10, 100, 100 and 40.
    while (done < frames) {
        const size_t run = std::min(frames - done, n - pos);
        for (size_t i = 0; i < run; ++i) dst[pos + i] += src[done + i] * gain;
        done += run;
        pos = 0;
    }
}

// How far down a fully ducked part is at every frame: a 5 ms dip after each
// trigger, then a smooth swell back over `duckRelease` beats. 0 where nothing ducks.
std::vector<float> DuckCurve(const Song& song, size_t n) {
    std::vector<float> amount(n, 0.0f);
    std::vector<double> triggers = song.duckTriggers;
    if (triggers.empty()) return amount;
    const double loopBeats = static_cast<double>(song.bars * song.beatsPerBar);
    for (double& t : triggers) {
        t = std::fmod(t, loopBeats);
        if (t < 0) t += loopBeats;
    }
    // The scan below only moves forward through the triggers, so they must be folded into the loop
    // first and then sorted.
    std::sort(triggers.begin(), triggers.end());
    const double spb = song.SecondsPerBeat();
    // The attack converted to beats, the unit of the curve: 0.005 s at 120 BPM is 0.01 beats.
    const double attack = 0.005 / spb;
    size_t k = 0; // triggers[k] is the next trigger after the current frame
    for (size_t i = 0; i < n; ++i) {
        const double beat = static_cast<double>(i) / kRate / spb;
        while (k < triggers.size() && triggers[k] <= beat) ++k;
        // The last trigger before this frame; before the first one it is the loop's last.
        const double last = k > 0 ? triggers[k - 1] : triggers.back() - loopBeats;
        // In a 128-beat loop whose last trigger is at 127.5, frame 0 sees it at -0.5 and so 0.5
        // beats ago. This carries a recovery across the loop point.
        const double since = beat - last;
        double a;
        if (since < attack) {
            a = since / attack;
        } else {
            const double x = std::min(1.0, (since - attack) / song.duckRelease);
            // Falls from 1 at x = 0 through 0.5 at the middle to 0 at x = 1, level at both ends so
            // that the gain has no corner there.
            a = (1.0 - x) * (1.0 - x) * (1.0 + 2.0 * x);
        }
        amount[i] = static_cast<float>(a);
    }
    return amount;
}

} // namespace

// One generator serves all notes in order of part and note, so the same song and seed repeat the
// same random draws. Adding a note, or turning looseness or velocity variation on, shifts the
// draws for everything after it.
Stereo RenderSong(const Song& song, uint64_t seed) {
    const size_t n = song.LoopFrames();
    const double spb = song.SecondsPerBeat();
    Stereo master(n), reverbBus(n), delayBus(n);
    Stereo part(n);
    std::vector<float> bufL, bufR, duck;
    Rng rng(seed);
    const bool report = std::getenv("ASSETGEN_MIX_REPORT") != nullptr;

    for (const Part& p : song.parts) {
        std::fill(part.l.begin(), part.l.end(), 0.0f);
        std::fill(part.r.begin(), part.r.end(), 0.0f);
        const bool stereo = p.patch->IsStereo();
        // Pan -1..1 becomes an angle of 0 to 90 degrees. The factor of root two makes the centre
        // exactly 1 on both sides; hard left gives 1.414 and 0.
        const float theta = static_cast<float>((std::clamp(p.pan, -1.0f, 1.0f) + 1.0f) * kPi / 4.0);
        const float panL = std::cos(theta) * 1.41421356f, panR = std::sin(theta) * 1.41421356f;
        for (const Note& note : p.notes) {
            NoteCtx ctx;
            ctx.pitch = note.pitch;
            ctx.freq = MidiToHz(note.pitch);
            ctx.gate = static_cast<float>(note.beats * spb);
            ctx.vel = note.vel;
            ctx.bright = note.bright;
            ctx.seed = rng.Next();
            double beat = note.beat;
            if (p.swing > 0.0f) {
                // Only notes exactly on an odd sixteenth are swung: beat 0.25 is number 1 and
                // moves, 0.5 is number 2 and stays. Notes off the grid, such as triplets between
                // sixteenths, are left alone.
                const double sixteenths = beat * 4.0;
                const double whole = std::round(sixteenths);
                if (std::fabs(sixteenths - whole) < 1e-6 && std::fmod(std::fabs(whole), 2.0) == 1.0)
                    beat += p.swing * 0.25;
            }
            if (p.looseMs > 0.0f) beat += rng.Bipolar() * p.looseMs * 0.001 / spb;
            if (p.velVary > 0.0f) ctx.vel = std::clamp(ctx.vel * (1.0f + p.velVary * rng.Bipolar()), 0.0f, 1.0f);
            const int frames = std::max(1, Frames(ctx.gate + p.patch->Tail()));
            // Patches add into the buffers they are given, so these must be cleared for every
            // note.
            bufL.assign(static_cast<size_t>(frames), 0.0f);
            bufR.assign(stereo ? static_cast<size_t>(frames) : 0, 0.0f);
            p.patch->Render(ctx, bufL.data(), stereo ? bufR.data() : nullptr, frames);
            // A voice cut off at the end of its render would click: fade its last 3 ms.
            const int fade = std::min(frames, Frames(0.003));
            for (int i = 0; i < fade; ++i) {
                // Counted back from the end: the very last sample is multiplied by 0 and earlier
                // ones by steadily more.
                const float g = static_cast<float>(i) / static_cast<float>(fade);
                bufL[frames - 1 - i] *= g;
                if (stereo) bufR[frames - 1 - i] *= g;
            }
            // Looseness can push a note before the loop's start, and fmod keeps the sign, so -0.02
            // in a 128-beat loop has to be moved to 127.98. If rounding then gives a start equal
            // to the loop length, AddWrapped takes it back to 0.
            double startBeat = std::fmod(beat, song.bars * song.beatsPerBar);
            if (startBeat < 0) startBeat += song.bars * song.beatsPerBar;
            const size_t start = static_cast<size_t>(std::llround(startBeat * spb * kRate));
            AddWrapped(part.l, bufL.data(), bufL.size(), start, p.gain * panL);
            AddWrapped(part.r, stereo ? bufR.data() : bufL.data(), bufL.size(), start, p.gain * panR);
        }
        if (p.duck > 0.0f) {
            // Computed once, for the first part that ducks, and reused by later ones, as it
            // depends only on the song.
            if (duck.empty()) duck = DuckCurve(song, n);
            for (size_t i = 0; i < n; ++i) {
                const float g = 1.0f - p.duck * duck[i];
                part.l[i] *= g;
                part.r[i] *= g;
            }
        }
        if (report) {
            std::printf("  %-10s rms %6.1f dBFS  peak %6.1f dBFS\n", p.name.c_str(),
                        GainToDb(std::sqrt(0.5f * (Rms(part.l) * Rms(part.l) + Rms(part.r) * Rms(part.r)))),
                        GainToDb(std::max(Peak(part.l), Peak(part.r))));
        }
        auto addInto = [n, &part](Stereo& bus, float g) {
            if (g == 0.0f) return;
            for (size_t i = 0; i < n; ++i) {
                bus.l[i] += part.l[i] * g;
                bus.r[i] += part.r[i] * g;
            }
        };
        // The sends are taken after gain, pan and ducking, so a ducked part's echoes and reverb
        // are fed less too.
        addInto(master, 1.0f);
        addInto(reverbBus, p.reverb);
        addInto(delayBus, p.delay);
    }
    // Frees the part buffer before the returns allocate their own loop-length buffers.
    part = Stereo();

    // The echoes go to the mix and, a little, into the reverb, so they sit in the same room.
    {
        Stereo echoes(n);
        PingPongDelay delay(Frames(song.delay.beats * spb), song.delay.feedback, song.delay.tone);
        // Counts 24 delay times: 0.75 beats at 120 BPM is 0.375 s, so 9 s in all.
        const size_t warm = static_cast<size_t>(Frames(song.delay.beats * spb * 24));
        RunLooped(delay, delayBus, echoes, warm, song.delay.level);
        if (report) std::printf("  %-10s rms %6.1f dBFS\n", "echoes", GainToDb(Rms(echoes.l)));
        for (size_t i = 0; i < n; ++i) {
            master.l[i] += echoes.l[i];
            master.r[i] += echoes.r[i];
            reverbBus.l[i] += echoes.l[i] * 0.3f;
            reverbBus.r[i] += echoes.r[i] * 0.3f;
        }
    }
    {
        // Must come after the echoes are added to its bus, or they would get no reverb.
        Reverb reverb(song.reverb);
        Stereo wet(n);
        RunLooped(reverb, reverbBus, wet, static_cast<size_t>(Frames(8.0)), song.reverb.level);
        if (report) std::printf("  %-10s rms %6.1f dBFS\n", "reverb", GainToDb(Rms(wet.l)));
        for (size_t i = 0; i < n; ++i) {
            master.l[i] += wet.l[i];
            master.r[i] += wet.r[i];
        }
    }

    // Sub-sonic rumble only costs headroom.
    for (Mono* ch : {&master.l, &master.r}) {
        Biquad hp = Biquad::HighPass(28.0, 0.707);
        // Runs up to the last second of the loop through the filter and discards the output, so
        // that its state at frame 0 is that of a loop already playing. Starting from rest would
        // leave a step at the seam. It has to read the tail before the next line overwrites it.
        for (size_t i = n - std::min(n, static_cast<size_t>(kRate)); i < n; ++i) hp.Process((*ch)[i]);
        for (float& v : *ch) v = hp.Process(v);
    }
    return master;
}

} // namespace assetgen::synth
