// Writing music as text: chord symbols, drum step strings, note-name melodies
// and chord-relative bass lines and arpeggios, all turned into a part's notes.
//
//   drums   "X...x...x..ox..."   one character per step: X accent, x hit,
//                                o soft, g ghost, . rest (spaces and | ignored)
//   melody  "A4 - - C5 . E5 -"   one token per step: a note name, - holds the
//                                previous note, . rests; a trailing ! accents
//   bass    "1.1.5.8.1-..b.5."   one character per step, relative to the chord
//                                of that moment: 1 root, 3 third, 5 fifth,
//                                7 seventh, 8 octave, 9 ninth, 4 fourth,
//                                b the fifth below, - hold, . rest
#pragma once
#include "sound/song.hpp"

#include <string_view>
#include <vector>

namespace assetgen::synth {

struct Chord {
    int root = 0;           // pitch class 0..11 (C = 0)
    std::vector<int> tones; // semitones above the root, ascending, starting with 0
    int bass = 0;           // pitch class of the bass note (differs for slash chords)
    int Third() const;
    int Fifth() const;
    int Seventh() const;
};

// "Am", "F#m7", "Bbmaj7", "G7", "Esus4", "Cadd9", "Dm9", "Bdim", "C/E", "E7b9"...
Chord ParseChord(std::string_view symbol);
// A progression written as symbols separated by spaces, one per `beatsEach`.
struct Progression {
    std::vector<Chord> chords;
    double beatsEach = 4.0;
    double startBeat = 0.0;
    const Chord& At(double beat) const;
    double EndBeat() const { return startBeat + beatsEach * static_cast<double>(chords.size()); }
};
Progression Prog(std::string_view symbols, double startBeat, double beatsEach = 4.0);

// `count` chord tones stacked upwards from the first one at or above `low`.
std::vector<int> Voicing(const Chord& c, int low, int count);
// MIDI note of "C#4", "Bb3"...; -1 when the text is no note.
int NoteNumber(std::string_view name);

void AddHits(Part& part, std::string_view steps, double startBeat, float pitch = 60.0f, double stepBeats = 0.25,
             float gateBeats = 0.1f, float velScale = 1.0f);
// Repeats a drum pattern (16th steps, 4/4) from bar `fromBar` up to, not
// including, bar `toBar`.
void RepeatHits(Part& part, std::string_view steps, int fromBar, int toBar, float pitch = 60.0f, float velScale = 1.0f);
// `gateScale` shortens (or lengthens) every note relative to its written length.
void AddMelody(Part& part, std::string_view tokens, double startBeat, double stepBeats = 0.25, float vel = 0.8f,
               float transpose = 0.0f, float bright = 0.5f, float gateScale = 0.95f);
// Bass line over a progression; `pattern` repeats until `endBeat`.
void AddBass(Part& part, const Progression& prog, std::string_view pattern, double startBeat, double endBeat,
             int octaveLow, double stepBeats = 0.25, float vel = 0.85f, float bright = 0.5f, float gateScale = 0.9f);
// Arpeggio over a progression: `order` lists indices into the chord's voicing
// (from `low`, `span` tones), one per step, repeating until `endBeat`.
void AddArp(Part& part, const Progression& prog, std::string_view order, double startBeat, double endBeat, int low,
            int span, double stepBeats = 0.25, float gateBeats = 0.2f, float vel = 0.7f, float bright = 0.5f);
// Holds each chord of the progression (voiced from `low`, `count` tones); with a
// rhythm string ("x..x..x.") the chord is struck on each x instead.
void AddChords(Part& part, const Progression& prog, int low, int count, float vel = 0.6f, float bright = 0.5f,
               std::string_view rhythm = {}, double stepBeats = 0.25, float gateBeats = 0.0f);

} // namespace assetgen::synth
