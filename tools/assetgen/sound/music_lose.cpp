// Lose screen: a calm space-station ambience at 70 BPM, 24 bars (82.3 s).
// Slow pads over a humming drone, air moving through the station, sparse
// bells with long echoes and the odd computer blip; no drums, just a soft
// pulse in the middle so the time passes.
//   A  bars  0-7   drone, pads and air
//   B  bars  8-15  the bells' tune, a soft pulse
//   C  bars 16-23  higher, wider; the tune thins out and the pads lead back
#include "sound/instruments.hpp"
#include "sound/music.hpp"
#include "sound/pattern.hpp"

namespace assetgen::music {

using namespace synth;

// Builds the lose-screen song as data: tempo and shared effects first, then instruments, then
// parts filled with timed notes. One progression covering all 96 beats (24 bars of 4) drives the
// drone, the main pad and the pulse, while air, bells and blips are placed by hand at beat
// positions. Those positions are plain numbers, so a change of bar count or chord length has to be
// carried through the calls below. No part is passed to DuckOn, so the kick-style pumping of the
// other songs is absent.
Song LoseScreen() {
    Song song;
    song.bpm = 70;
    song.bars = 24;
    song.reverb = {.room = 0.92f, .damp = 0.3f, .width = 1.0f, .predelay = 0.04f, .lowCut = 200.0f, .level = 0.55f};
    // At 70 BPM, 1.5 beats is about 1.29 s. The bells are written on a half-beat grid, so their
    // echoes fall three steps later, still in time. Feedback has to stay below 1 or the repeats
    // would not die away.
    song.delay = {.beats = 1.5, .feedback = 0.5f, .tone = 2500.0f, .level = 0.8f};

    // Two bars per chord.
    const Progression prog = Prog("Fmaj7 Em7 Dm9 Cmaj7 Fmaj7 Am7 Dm9 Esus4 Fmaj7 Em7 Dm9 Am7", 0, 8.0);

    // The release is longer than the attack, so the old chord is still fading while the next one
    // swells and the changes blur together. Designated initialisers must keep the order in which
    // the struct declares its fields, or the code does not compile.
    auto pad = Make<Super>(SuperParams{.voices = 7,
                                       .detune = 12,
                                       .spread = 1.0f,
                                       .wave = Wave::Triangle,
                                       .attack = 2.5f,
                                       .decay = 2.0f,
                                       .sustain = 0.9f,
                                       .release = 3.0f,
                                       .cutoff = 1000,
                                       .q = 0.6f,
                                       .keyTrack = 0.2f});
    // No wave is given here, so this layer takes the SuperParams default instead of the triangle
    // used by the pad above.
    auto warm = Make<Super>(SuperParams{.voices = 5,
                                        .detune = 8,
                                        .spread = 0.6f,
                                        .attack = 3.0f,
                                        .decay = 2.0f,
                                        .sustain = 0.9f,
                                        .release = 3.5f,
                                        .cutoff = 600,
                                        .q = 0.7f,
                                        .keyTrack = 0.1f});
    // With both envAmt and keyTrack at zero, neither the envelope nor the pitch moves the filter,
    // so the hum keeps one colour as the chords change.
    auto drone = Make<Synth>(SynthParams{.wave1 = Wave::Sine,
                                         .wave2 = Wave::Triangle,
                                         .detune = 4,
                                         .mix2 = 0.3f,
                                         .sub = 0.4f,
                                         .attack = 2.0f,
                                         .decay = 1.0f,
                                         .sustain = 1.0f,
                                         .release = 3.0f,
                                         .cutoff = 500,
                                         .q = 0.7f,
                                         .envAmt = 0.0f,
                                         .keyTrack = 0.0f,
                                         .vibRate = 0.2f,
                                         .vibCents = 6,
                                         .vibDelay = 0.0f});
    // This sweep and the one below form a pair: 500 up to 2500 Hz, then 2500 down to 600 Hz. Keep
    // the meeting point equal, or the handover becomes audible as a jump in colour.
    auto air = Make<Noise>(NoiseParams{.fromHz = 500,
                                       .toHz = 2500,
                                       .q = 3.0f,
                                       .attack = 4.0f,
                                       .decay = 1.0f,
                                       .sustain = 1.0f,
                                       .release = 4.0f,
                                       .rise = 0.0f});
    auto airBack = Make<Noise>(NoiseParams{.fromHz = 2500,
                                           .toHz = 600,
                                           .q = 3.0f,
                                           .attack = 4.0f,
                                           .decay = 1.0f,
                                           .sustain = 1.0f,
                                           .release = 4.0f,
                                           .rise = 0.0f});
    // A modulator at 3.5 times the carrier puts partials at 2.5 and 4.5 times the note, which are
    // not whole multiples and give the metallic ring. Sustain is zero, so even a held note fades
    // by itself.
    auto bell = Make<Fm>(FmParams{.ratio = 1,
                                  .modRatio = 3.5f,
                                  .index = 1.8f,
                                  .indexTau = 0.6f,
                                  .indexSustain = 0.08f,
                                  .attack = 0.003f,
                                  .decay = 4.0f,
                                  .sustain = 0.0f,
                                  .release = 2.5f,
                                  .detune = 4});
    auto blip = Make<Fm>(FmParams{.ratio = 1,
                                  .modRatio = 2.0f,
                                  .index = 0.6f,
                                  .indexTau = 0.05f,
                                  .indexSustain = 0.0f,
                                  .attack = 0.002f,
                                  .decay = 0.12f,
                                  .sustain = 0.0f,
                                  .release = 0.05f});
    // Zero sustain makes this a thud that fades over its decay, however long the note is held.
    auto pulse = Make<Synth>(SynthParams{.wave1 = Wave::Triangle,
                                         .wave2 = Wave::Sine,
                                         .detune = 0,
                                         .mix2 = 0.5f,
                                         .attack = 0.01f,
                                         .decay = 0.4f,
                                         .sustain = 0.0f,
                                         .release = 0.3f,
                                         .cutoff = 700,
                                         .q = 0.7f,
                                         .envAmt = 1.0f,
                                         .envTau = 0.1f});

    Part& dr = song.AddPart("drone", drone, -13.0f, 0.0f, 0.2f);
    // The pattern has 32 steps of 0.25 beats, which is 8 beats or exactly one chord, so the root
    // is struck once per change. Shortening the string would restrike it inside the chord.
    AddBass(dr, prog, "1-------------------------------", 0, 96, 33, 0.25, 0.8f, 0.5f, 1.02f);

    Part& pd = song.AddPart("pad", pad, -12.0f, 0.0f, 0.5f);
    AddChords(pd, prog, 55, 4, 0.7f, 0.45f);
    Part& wm = song.AddPart("warm", warm, -11.0f, 0.0f, 0.4f);
    // These four chords repeat the last four of the main progression, from beat 64 (bar 16) to 96.
    // AddChords takes no beat range, so the progression's own start places the layer; edit both
    // lists together or the two pads will clash.
    AddChords(wm, Prog("Fmaj7 Em7 Dm9 Am7", 64, 8.0), 64, 3, 0.6f, 0.5f);

    // Air drifting up and down through the station, one slow breath per four bars.
    Part& ai = song.AddPart("air", air, -23.0f, -0.4f, 0.5f);
    // Both references are used after this second AddPart call, so adding a part must leave earlier
    // ones where they are.
    Part& ab = song.AddPart("air back", airBack, -23.0f, 0.4f, 0.5f);
    for (int bar = 0; bar < 24; bar += 8) {
        // Each breath lasts 14 of its 16 beats. On the first pass air runs from beat 0 to 14 and
        // its partner from 16 to 30; the releases then spill into the gap.
        ai.Add(bar * 4.0, 14.0, 60, 0.8f);
        ab.Add(bar * 4.0 + 16.0, 14.0, 60, 0.8f);
    }

    Part& bl = song.AddPart("bells", bell, -4.2f, 0.2f, 0.5f, 0.45f).Feel(0.0f, 10.0f, 0.1f);
    // Eight half-beat steps make a bar, so the eight bars fill beats 32 to 64. The tune is fitted
    // to the chords: the A5 in bar 14 is the fourth of Esus4, and B5 then E5 settle on its fifth
    // and root.
    AddMelody(bl,
              "A5 - - - - - - - | G5 - - - E5 - - - | E5 - - - G5 - - - | A5 - - - - - - - |"
              "F5 - - - E5 - - - | D5 - - - - - - - | A5 - - - B5 - - - | E5 - - - - - - - |",
              32, 0.5, 0.75f);
    // A dash carries the note on, also across a bar line: the E5 of bar 20 lasts 16 steps, or 8
    // beats.
    AddMelody(bl,
              "C6 - - - - - - - | B5 - - - - - - - | . . . . G5 - - - | . . . . E5 - - - |"
              "E5 - - - - - - - | - - - - - - - - | A4 - - - - - - - | - - - - - - - - |",
              64, 0.5, 0.6f);
    // A single early bell: four rests after beat 8 put E6 at beat 10, the middle of bar 2.
    AddMelody(bl, ". . . . E6 - - - | . . . . . . . . |", 8, 0.5, 0.45f);

    // A soft heartbeat in the middle: low, round, every half bar.
    Part& pu = song.AddPart("pulse", pulse, -3.0f, 0.0f, 0.3f, 0.2f);
    // Note 45 is an octave above the drone's 33, which keeps the two apart. Steps 0 and 8 fall on
    // beats 0 and 2 of the bar.
    AddBass(pu, prog, "1.......1.......", 32, 64, 45, 0.25, 0.7f, 0.4f, 2.0f);

    // The station's computers, now and then.
    Part& bp = song.AddPart("blips", blip, -10.0f, 0.6f, 0.4f, 0.6f);
    // The added 2 shifts the figure off the downbeat: 4 * 4 + 2 is beat 18, so the two E7s sound
    // at 18 and 18.5.
    AddMelody(bp, "E7 . E7 . . . . . . . . . . . . .", 4 * 4 + 2, 0.25, 0.6f);
    AddMelody(bp, "A6 . . C7 . . . . . . . . . . . .", 13 * 4 + 1, 0.25, 0.6f);
    // Starting at beat 79 lets the third G7 land on beat 80, the first beat of bar 20.
    AddMelody(bp, "G7 . G7 . G7 . . . . . . . . . . .", 19 * 4 + 3, 0.25, 0.5f);
    return song;
}

} // namespace assetgen::music
