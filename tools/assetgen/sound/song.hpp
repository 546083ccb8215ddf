// A tiny sequencer: a song is a loop of whole bars holding parts; a part is one
// instrument (a Patch) playing a list of notes, with its level, pan, sends to
// the shared delay and reverb, and how much the kick ducks it. Rendering
// writes every voice into a circular buffer of exactly the loop's length, so a
// tail that rings past the end comes back in at the start and the loop has no
// seam.
#pragma once
#include "sound/dsp.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace assetgen::synth {

// What one voice is asked to play.
struct NoteCtx {
    float pitch;   // MIDI note number, fractions allowed
    float freq;    // the same in Hz
    float gate;    // seconds the key is held
    float vel;     // 0..1
    float bright;  // 0..1, the patch's tone control (usually filter cutoff)
    uint64_t seed; // for noise and phase randomness; fixed per note
};

// An instrument. Patches are immutable, so one patch can render on any thread.
class Patch {
public:
    virtual ~Patch() = default;
    // Seconds the voice keeps sounding after its gate closes.
    virtual float Tail() const = 0;
    // Stereo patches write both channels; mono ones write `l` only.
    virtual bool IsStereo() const { return false; }
    // Adds `frames` samples of the voice into l (and r).
    virtual void Render(const NoteCtx& note, float* l, float* r, int frames) const = 0;
};

struct Note {
    double beat;  // start, in beats from the loop's start
    double beats; // gate length in beats
    float pitch;  // MIDI note
    float vel = 0.8f;
    float bright = 0.5f;
};

struct Part {
    std::string name;
    std::shared_ptr<const Patch> patch;
    std::vector<Note> notes;
    float gain = 1.0f;   // linear
    float pan = 0.0f;    // -1 left .. 1 right
    float reverb = 0.0f; // send level
    float delay = 0.0f;  // send level
    float duck = 0.0f;   // 0..1: how deep the kick pumps this part
    // A player's feel: every second sixteenth pushed late by `swing` (a fraction
    // of a sixteenth), each note up to `looseMs` early or late, and its
    // velocity varied by up to `velVary` (a fraction).
    float swing = 0.0f;
    float looseMs = 0.0f;
    float velVary = 0.0f;

    Part(std::string n, std::shared_ptr<const Patch> p) : name(std::move(n)), patch(std::move(p)) {}
    Part& Feel(float swingAmount, float loose, float vary) {
        swing = swingAmount;
        looseMs = loose;
        velVary = vary;
        return *this;
    }
    void Add(double beat, double beats, float pitch, float vel = 0.8f, float bright = 0.5f) {
        notes.push_back({beat, beats, pitch, vel, bright});
    }
};

struct ReverbSettings {
    float room = 0.8f;      // 0..1, tail length
    float damp = 0.4f;      // 0..1, how quickly highs die in the tail
    float width = 1.0f;     // 0..1 stereo width of the tail
    float predelay = 0.02f; // seconds
    float lowCut = 200.0f;  // Hz, keeps the bass out of the tail
    float level = 1.0f;     // return level
};

struct DelaySettings {
    double beats = 0.75; // delay time (a dotted eighth by default)
    float feedback = 0.35f;
    float tone = 4000.0f; // low-pass in the feedback path, Hz
    float level = 1.0f;   // return level
};

struct Song {
    double bpm = 120.0;
    int bars = 32;
    int beatsPerBar = 4;
    std::deque<Part> parts; // a deque: references to parts stay valid while more are added
    ReverbSettings reverb;
    DelaySettings delay;
    // Kick ducking: the beats (from the loop's start) that trigger it, and how
    // many beats the ducked parts take to come back.
    std::vector<double> duckTriggers;
    double duckRelease = 0.45;

    double SecondsPerBeat() const { return 60.0 / bpm; }
    size_t LoopFrames() const;
    Part& AddPart(std::string name, std::shared_ptr<const Patch> patch, float gainDb, float pan = 0.0f,
                  float reverb = 0.0f, float delay = 0.0f, float duck = 0.0f);
    // Every note of `trigger` (usually the kick) ducks the parts that ask for it.
    void DuckOn(const Part& trigger);
};

// Renders the loop: every part, the delay and reverb returns, and a gentle
// high-pass on the sum. Not normalised.
Stereo RenderSong(const Song& song, uint64_t seed);

} // namespace assetgen::synth
