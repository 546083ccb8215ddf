// Parsing of chord symbols, step strings and note names into part notes.
#include "sound/pattern.hpp"

#include <stdexcept>
#include <string>

namespace assetgen::synth {

namespace {

// Semitones above C for a natural note letter. The match is case-sensitive, and -1 for anything
// else is what lets ReadRoot refuse text that starts with no note.
int PitchClass(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// Reads a root such as "F#" or "Bb" from the front of `s`; returns the pitch class.
int ReadRoot(std::string_view& s) {
    // The caller's view is advanced past whatever is read, so what remains afterwards is the chord
    // quality or the octave. When no letter matches, the view is left untouched.
    if (s.empty()) return -1;
    int pc = PitchClass(s[0]);
    if (pc < 0) return -1;
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '#') {
        pc += 1;
        s.remove_prefix(1);
    } else if (!s.empty() && s[0] == 'b') {
        pc -= 1;
        s.remove_prefix(1);
    }
    // Folds roots that leave the octave back into 0..11: Cb is 0 - 1 = -1 and becomes 11, B# is 11
    // + 1 = 12 and becomes 0.
    return (pc + 12) % 12;
}

// Leaves one character per step, so that an index into the result is a step number. Spaces, bar
// lines and newlines are layout only; a tab would stay and count as a step.
std::string Compact(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '|' && c != '\n') out.push_back(c);
    return out;
}

// The returned views point into the text behind `s`, so that text must outlive them.
std::vector<std::string_view> Tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '|' || s[i] == '\n')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '|' && s[j] != '\n') ++j;
        // Separators at the end of the text leave i == j; without this test they would add an
        // empty token, and AddMelody calls back() on each token.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Characters not listed count as silence. AddChords relies on this: its hold sign '-' gives 0 here
// and so never strikes a chord itself.
float HitVelocity(char c) {
    switch (c) {
    case 'X': return 1.0f;
    case 'x': return 0.8f;
    case 'o': return 0.55f;
    case 'g': return 0.35f;
    default: return 0.0f;
    }
}

// The note number of pitch class `pc` in the octave starting at `low`.
int PlaceAtOrAbove(int pc, int low) { return low + ((pc - low) % 12 + 12) % 12; }

} // namespace

// For chords without a third, the suspended tone takes its place: sus4 gives 5 and sus2 gives 2. A
// bare fifth chord has neither and falls back to the major third, 4.
int Chord::Third() const {
    for (int t : tones)
        if (t == 3 || t == 4) return t;
    for (int t : tones)
        if (t == 5 || t == 2) return t;
    return 4;
}

// A perfect fifth wins; otherwise the altered one is used, so dim gives 6 and aug gives 8.
int Chord::Fifth() const {
    for (int t : tones)
        if (t == 7) return t;
    for (int t : tones)
        if (t == 6 || t == 8) return t;
    return 7;
}

// Sixth chords and dim7 have no tone 10 or 11 and give 9. Plain triads fall back to the minor
// seventh, 10.
int Chord::Seventh() const {
    for (int t : tones)
        if (t == 10 || t == 11) return t;
    for (int t : tones)
        if (t == 9) return t;
    return 10;
}

// Splits the symbol into root, quality and optional slash bass, and throws std::invalid_argument
// if one is not recognised. "C/E" gives root 0, an empty quality (major) and bass 4; "F#m7" gives
// root 6, quality "m7" and bass 6.
Chord ParseChord(std::string_view symbol) {
    std::string_view s = symbol;
    Chord c;
    c.root = ReadRoot(s);
    if (c.root < 0) throw std::invalid_argument("bad chord symbol: " + std::string(symbol));
    std::string_view quality = s;
    c.bass = c.root;
    if (const size_t slash = s.find('/'); slash != std::string_view::npos) {
        quality = s.substr(0, slash);
        std::string_view b = s.substr(slash + 1);
        c.bass = ReadRoot(b);
        if (c.bass < 0) throw std::invalid_argument("bad bass in chord symbol: " + std::string(symbol));
    }
    struct Quality {
        std::string_view name;
        std::vector<int> tones;
    };
    // Names are compared whole, so "m" cannot swallow "m7" or "maj7" and the order of rows is
    // free. Ninths are written as 13 or 14, an octave up, which keeps each list ascending and
    // keeps them apart from the 2 of sus2.
    static const Quality qualities[] = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"7b9", {0, 4, 7, 10, 13}},
        {"5", {0, 7}},
        {"mmaj7", {0, 3, 7, 11}},
    };
    for (const Quality& q : qualities)
        if (q.name == quality) {
            c.tones = q.tones;
            return c;
        }
    throw std::invalid_argument("unknown chord quality: " + std::string(symbol));
}

// The progression repeats endlessly in both directions. With four chords of 4 beats from beat 0,
// beat 18 wraps to 2 and gives the first chord, while beat -1 wraps to 15 and gives the last.
// There must be at least one chord, which Prog ensures. The reference points into `chords` and
// lasts only while that vector is unchanged.
const Chord& Progression::At(double beat) const {
    const double total = beatsEach * static_cast<double>(chords.size());
    double rel = std::fmod(beat - startBeat, total);
    if (rel < 0) rel += total;
    // The small addition keeps a beat that rounding left just under a chord change from picking
    // the previous chord; the min stops the same addition from stepping past the last chord.
    const size_t i = std::min(chords.size() - 1, static_cast<size_t>(rel / beatsEach + 1e-9));
    return chords[i];
}

Progression Prog(std::string_view symbols, double startBeat, double beatsEach) {
    Progression p;
    p.beatsEach = beatsEach;
    p.startBeat = startBeat;
    for (std::string_view t : Tokens(symbols)) p.chords.push_back(ParseChord(t));
    if (p.chords.empty()) throw std::invalid_argument("empty progression");
    return p;
}

// Lists the chord's tones over eleven octaves of note numbers, then takes the first `count` from
// `low` up. C9 from 60 with count 4 gives 60, 62, 64, 67: the 62 is the ninth of the octave below
// (48 + 14). The result is shorter than `count`, or empty, when `low` is close to or above the top
// of the list.
std::vector<int> Voicing(const Chord& c, int low, int count) {
    std::vector<int> all;
    for (int octave = 0; octave < 11; ++octave)
        for (int t : c.tones) all.push_back(12 * octave + c.root + t);
    // Needed because a ninth of one octave lies above the root of the next, so the notes are not
    // generated in order.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<int> out;
    for (int n : all)
        if (n >= low && static_cast<int>(out.size()) < count) out.push_back(n);
    return out;
}

int NoteNumber(std::string_view name) {
    std::string_view s = name;
    const int pc = ReadRoot(s);
    if (pc < 0 || s.empty()) return -1;
    int octave = 0;
    bool negative = false;
    // The minus belongs to the octave: C-1 is note 0. Anything lower comes out negative, which
    // callers treat the same as text that is no note.
    if (s[0] == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.empty() || s[0] < '0' || s[0] > '9') return -1;
    octave = s[0] - '0';
    if (negative) octave = -octave;
    // Flats and sharps that cross the octave (Cb4, B#3) keep their written octave's C as reference.
    int base = PitchClass(name[0]);
    // ReadRoot has already wrapped the pitch class, so the accidental is recovered as the short
    // way round. Cb4 has 11 - 0 = 11, corrected to -1, giving 60 - 1 = 59; B#3 has 0 - 11 = -11,
    // corrected to 1, giving 48 + 11 + 1 = 60.
    int offset = pc - base;
    if (offset > 6) offset -= 12;
    if (offset < -6) offset += 12;
    return 12 * (octave + 1) + base + offset;
}

// Plays the string once, without repeating. Rests still take up their step: at 0.25 beats per step
// the fifth character sounds one beat after `startBeat`.
void AddHits(Part& part, std::string_view steps, double startBeat, float pitch, double stepBeats, float gateBeats,
             float velScale) {
    const std::string s = Compact(steps);
    for (size_t i = 0; i < s.size(); ++i) {
        const float v = HitVelocity(s[i]);
        if (v > 0.0f) part.Add(startBeat + static_cast<double>(i) * stepBeats, gateBeats, pitch, v * velScale);
    }
}

// Bars count from 0 and hold 16 steps, so bar 2 starts at beat 8. The pattern repeats by its own
// length, not by the bar: one of 12 steps shifts against the bar lines. `toBar` must not be below
// `fromBar`, as the difference becomes an unsigned count.
void RepeatHits(Part& part, std::string_view steps, int fromBar, int toBar, float pitch, float velScale) {
    const std::string s = Compact(steps);
    if (s.empty()) return;
    const size_t total = static_cast<size_t>(toBar - fromBar) * 16;
    for (size_t i = 0; i < total; ++i) {
        const float v = HitVelocity(s[i % s.size()]);
        if (v > 0.0f) part.Add(fromBar * 4.0 + static_cast<double>(i) * 0.25, 0.1, pitch, v * velScale);
    }
}

void AddMelody(Part& part, std::string_view text, double startBeat, double stepBeats, float vel, float transpose,
               float bright, float gateScale) {
    const std::vector<std::string_view> tokens = Tokens(text);
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::string_view t = tokens[i];
        // Holds were already counted by the note before them, so here they only pass time. A hold
        // that follows a rest stays silent.
        if (t == "-" || t == ".") continue;
        float v = vel;
        if (t.back() == '!') {
            // With the default velocity 0.8 an accent gives 0.96 and the cap matters only above
            // about 0.83; a '?' softens the same note to 0.52.
            v = std::min(1.0f, vel * 1.2f);
            t.remove_suffix(1);
        } else if (t.back() == '?') {
            v = vel * 0.65f;
            t.remove_suffix(1);
        }
        const int note = NoteNumber(t);
        if (note < 0) throw std::invalid_argument("bad note in melody: " + std::string(tokens[i]));
        // "A4 - -" counts 3 steps, which at 0.25 beats and a gate scale of 0.95 is a gate of
        // 0.7125 beats.
        size_t len = 1;
        while (i + len < tokens.size() && tokens[i + len] == "-") ++len;
        part.Add(startBeat + static_cast<double>(i) * stepBeats, static_cast<double>(len) * stepBeats * gateScale,
                 static_cast<float>(note) + transpose, v, bright);
    }
}

void AddBass(Part& part, const Progression& prog, std::string_view pattern, double startBeat, double endBeat,
             int octaveLow, double stepBeats, float vel, float bright, float gateScale) {
    const std::string s = Compact(pattern);
    // Besides having nothing to play, an empty pattern would make the modulo below divide by zero.
    if (s.empty()) return;
    // Rounded, because the division can land just under a whole number and truncating would lose
    // the last step.
    const size_t steps = static_cast<size_t>(std::llround((endBeat - startBeat) / stepBeats));
    for (size_t i = 0; i < steps; ++i) {
        const char c = s[i % s.size()];
        if (c == '-' || c == '.') continue;
        const double beat = startBeat + static_cast<double>(i) * stepBeats;
        const Chord& ch = prog.At(beat);
        // Bass and root are each placed in the twelve notes from `octaveLow` up. For C/E from 40
        // the bass is 40 but the root is 48. Steps 1, 8 and 0 follow the slash bass; the others
        // are built on the root.
        const int bassNote = PlaceAtOrAbove(ch.bass, octaveLow);
        const int root = PlaceAtOrAbove(ch.root, octaveLow);
        int note;
        switch (c) {
        case '1': note = bassNote; break;
        case '3': note = root + ch.Third(); break;
        case '4': note = root + 5; break;
        case '5': note = root + ch.Fifth(); break;
        case '7': note = root + ch.Seventh(); break;
        case '8': note = bassNote + 12; break;
        case '9': note = root + 14; break;
        case 'b': note = root + ch.Fifth() - 12; break;
        case '0': note = bassNote - 12; break;
        default: throw std::invalid_argument("bad bass step '" + std::string(1, c) + "'");
        }
        // A hold runs on into the next repeat of the pattern but stops at `endBeat`. The note
        // keeps the pitch of the chord it started on, even if the chord changes beneath it.
        size_t len = 1;
        while (i + len < steps && s[(i + len) % s.size()] == '-') ++len;
        const bool downbeat = std::fmod(beat, 1.0) < 1e-6;
        part.Add(beat, static_cast<double>(len) * stepBeats * gateScale, static_cast<float>(note),
                 vel * (downbeat ? 1.0f : 0.82f), bright);
    }
}

void AddArp(Part& part, const Progression& prog, std::string_view order, double startBeat, double endBeat, int low,
            int span, double stepBeats, float gateBeats, float vel, float bright) {
    const std::vector<std::string_view> tokens = Tokens(order);
    if (tokens.empty()) return;
    const size_t steps = static_cast<size_t>(std::llround((endBeat - startBeat) / stepBeats));
    for (size_t i = 0; i < steps; ++i) {
        const std::string_view t = tokens[i % tokens.size()];
        if (t == ".") continue;
        // Tokens here are numbers or '.'; there is no hold sign, and std::stoi throws on text that
        // is not a number.
        const int idx = std::stoi(std::string(t));
        const double beat = startBeat + static_cast<double>(i) * stepBeats;
        const std::vector<int> v = Voicing(prog.At(beat), low, span);
        if (v.empty()) continue;
        // Indices past the voicing wrap to its start instead of climbing an octave: index 5 in a
        // voicing of 4 notes plays number 1.
        const int note = v[static_cast<size_t>(idx) % v.size()];
        const bool downbeat = std::fmod(beat, 1.0) < 1e-6;
        part.Add(beat, gateBeats, static_cast<float>(note), vel * (downbeat ? 1.0f : 0.8f), bright);
    }
}

// Plays each chord once, timed by the progression itself, whereas AddBass and AddArp loop it up to
// a given end.
void AddChords(Part& part, const Progression& prog, int low, int count, float vel, float bright,
               std::string_view rhythm, double stepBeats, float gateBeats) {
    const std::string r = Compact(rhythm);
    for (size_t ci = 0; ci < prog.chords.size(); ++ci) {
        const double start = prog.startBeat + static_cast<double>(ci) * prog.beatsEach;
        const std::vector<int> v = Voicing(prog.chords[ci], low, count);
        if (r.empty()) {
            for (int note : v) part.Add(start, prog.beatsEach * 0.98, static_cast<float>(note), vel, bright);
            continue;
        }
        // Steps are counted per chord, so the rhythm starts afresh on every chord and a hold
        // cannot reach into the next one.
        const size_t steps = static_cast<size_t>(std::llround(prog.beatsEach / stepBeats));
        for (size_t i = 0; i < steps; ++i) {
            const float hv = HitVelocity(r[i % r.size()]);
            if (hv <= 0.0f) continue;
            size_t len = 1;
            while (i + len < steps && r[(i + len) % r.size()] == '-') ++len;
            // A positive `gateBeats` overrides the holds. Otherwise "x--" at 0.25 beats per step
            // lasts 3 * 0.25 * 0.9 = 0.675 beats.
            const double gate = gateBeats > 0.0f ? gateBeats : static_cast<double>(len) * stepBeats * 0.9;
            for (int note : v)
                part.Add(start + static_cast<double>(i) * stepBeats, gate, static_cast<float>(note), vel * hv, bright);
        }
    }
}

} // namespace assetgen::synth
