// Menu theme: dreamy synthwave at 100 BPM in A minor, 32 bars (76.8 s).
//   A  bars  0-7   pads, arpeggio and bells; the kick comes in at bar 4
//   B  bars  8-15  full beat, the lead sings the theme
//   C  bars 16-23  the theme climbs an octave over a brighter progression
//   D  bars 24-31  breakdown: drums drop, bells answer, a swell leads home
#include "sound/instruments.hpp"
#include "sound/music.hpp"
#include "sound/pattern.hpp"

namespace assetgen::music {

using namespace synth;

// Assembles the menu song in layers over four eight-bar progressions, one per section, each 32
// beats long. Drums are placed by bar number, while bass, arpeggio and melodies take beats, so bar
// 8 and beat 32 name the same moment. The harmony loops read the sections through a small pointer
// table and pick a matching brightness by index. The kick is also handed to DuckOn, and bass, pad
// and arpeggio are the parts given a ducking amount. Moving a section means changing its
// progression start, its bar ranges and its beat ranges together.
Song MenuTheme() {
    Song song;
    song.bpm = 100;
    song.bars = 32;
    song.reverb = {.room = 0.86f, .damp = 0.35f, .width = 1.0f, .predelay = 0.03f, .lowCut = 250.0f, .level = 0.6f};
    // Three quarters of a beat is 0.45 s at 100 BPM and equals three arpeggio steps, so the echoes
    // fall between the notes in a cross rhythm and stay on the grid.
    song.delay = {.beats = 0.75, .feedback = 0.42f, .tone = 3500.0f, .level = 0.9f};
    song.duckRelease = 0.6;

    // No chord length is passed, and the sections start 32 beats apart, so each of the eight
    // chords takes one bar of 4 beats.
    const Progression a = Prog("Am F C G Am F C G", 0);
    const Progression b = Prog("Am F C G F G Am E", 32);
    const Progression c = Prog("F G Em Am Dm G C E", 64);
    // The closing Esus4 to E is the dominant of A minor, which pulls back to the Am at the top
    // when the song starts again.
    const Progression d = Prog("Am F C G F G Esus4 E", 96);
    // The table points at the four locals above, so it is usable only inside this function. Its
    // order has to match the brightness arrays further down.
    const Progression* sections[4] = {&a, &b, &c, &d};

    auto kick = Make<Kick>(KickParams{
        .startHz = 140, .endHz = 47, .pitchTau = 0.035f, .decay = 0.3f, .length = 0.6f, .click = 0.25f, .drive = 1.8f});
    auto snare = Make<Snare>(SnareParams{.toneHz = 190,
                                         .toneTau = 0.07f,
                                         .noiseTau = 0.17f,
                                         .noiseHp = 900,
                                         .noiseLp = 8000,
                                         .tone = 0.45f,
                                         .noise = 0.85f,
                                         .length = 0.5f,
                                         .drive = 1.4f});
    auto hat = Make<Metal>(MetalParams{.tau = 0.025f, .length = 0.15f, .hp = 8000, .metal = 0.5f, .noise = 0.6f});
    auto openHat = Make<Metal>(MetalParams{.tau = 0.11f, .length = 0.45f, .hp = 7500, .metal = 0.5f, .noise = 0.6f});
    auto shaker = Make<Metal>(
        MetalParams{.tau = 0.03f, .attack = 0.006f, .length = 0.12f, .hp = 6000, .metal = 0.0f, .noise = 1.0f});
    auto crash = Make<Metal>(MetalParams{.tau = 0.9f, .length = 3.0f, .hp = 5000, .metal = 0.35f, .noise = 0.7f});
    auto tom = Make<Tom>(TomParams{.bend = 1.5f, .bendTau = 0.05f, .tau = 0.18f, .noise = 0.3f, .length = 0.6f});
    auto bass = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Square,
                                        .detune = 4,
                                        .mix2 = 0.3f,
                                        .sub = 0.6f,
                                        .attack = 0.003f,
                                        .decay = 0.25f,
                                        .sustain = 0.6f,
                                        .release = 0.08f,
                                        .cutoff = 380,
                                        .q = 1.1f,
                                        .envAmt = 1.8f,
                                        .envTau = 0.08f,
                                        .keyTrack = 0.3f});
    // The pad leaves .wave at its default and is wider in detune than the other instruments here,
    // which gives the thick sound behind the beat.
    auto pad = Make<Super>(SuperParams{.voices = 7,
                                       .detune = 16,
                                       .spread = 0.9f,
                                       .attack = 0.6f,
                                       .decay = 1.0f,
                                       .sustain = 0.85f,
                                       .release = 1.2f,
                                       .cutoff = 1500,
                                       .q = 0.7f,
                                       .keyTrack = 0.2f});
    // Zero sustain and a strong filter envelope make each note a short, bright pluck that closes
    // quickly, so a run of quarter-beat notes stays distinct.
    auto pluck = Make<Synth>(SynthParams{.wave1 = Wave::Square,
                                         .wave2 = Wave::Saw,
                                         .detune = 5,
                                         .mix2 = 0.4f,
                                         .attack = 0.002f,
                                         .decay = 0.18f,
                                         .sustain = 0.0f,
                                         .release = 0.12f,
                                         .cutoff = 700,
                                         .q = 1.8f,
                                         .envAmt = 3.0f,
                                         .envTau = 0.07f});
    auto lead = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Square,
                                        .detune = 8,
                                        .mix2 = 0.35f,
                                        .attack = 0.02f,
                                        .decay = 0.4f,
                                        .sustain = 0.75f,
                                        .release = 0.35f,
                                        .cutoff = 1600,
                                        .q = 1.0f,
                                        .envAmt = 1.5f,
                                        .envTau = 0.2f,
                                        .keyTrack = 0.6f,
                                        .vibRate = 5.5f,
                                        .vibCents = 18,
                                        .vibDelay = 0.3f});
    // The modulator ratio of 3.5 gives partials that are not whole multiples of the note, hence
    // the bell colour. The note dies away without sustain, so long dashes in the tune let it ring
    // instead of holding it level.
    auto bell = Make<Fm>(FmParams{.ratio = 1,
                                  .modRatio = 3.5f,
                                  .index = 2.2f,
                                  .indexTau = 0.4f,
                                  .indexSustain = 0.1f,
                                  .attack = 0.002f,
                                  .decay = 2.5f,
                                  .sustain = 0.0f,
                                  .release = 1.5f,
                                  .detune = 6});
    auto riser = Make<Noise>(NoiseParams{.fromHz = 300,
                                         .toHz = 8000,
                                         .q = 2.0f,
                                         .attack = 0.05f,
                                         .decay = 0.1f,
                                         .sustain = 1.0f,
                                         .release = 0.3f,
                                         .rise = 1.0f});

    // --- drums ---------------------------------------------------------------
    Part& k = song.AddPart("kick", kick, -5.5f);
    // The last number is the bar to stop before: this covers bars 4 to 7, and the next call takes
    // over at 8.
    RepeatHits(k, "X.......x.......", 4, 8);
    RepeatHits(k, "X...x...X...x...", 8, 24);
    // Stops before bar 31 so the fill on the next line has that bar to itself. Bars 24 to 27 get
    // no kick, which makes the breakdown.
    RepeatHits(k, "X...x...X...x...", 28, 31);
    AddHits(k, "X...x...X.x.x.x.", 31 * 4);
    // The kick's hits drive the ducking, so where the kick rests, in bars 0 to 3 and 24 to 27,
    // there is nothing to duck to.
    song.DuckOn(k);

    Part& sn = song.AddPart("snare", snare, -8.0f, 0.0f, 0.45f).Feel(0.0f, 2.0f, 0.08f);
    // A pickup on the last four steps of bar 7, beats 31 to 31.75, leads into the full beat at 32.
    AddHits(sn, "............oxxX", 7 * 4, 60, 0.25, 0.1f, 0.8f);
    // Ends before bar 15, whose variant adds two extra hits at the end. Extending this range would
    // double the backbeat there.
    RepeatHits(sn, "....X.......X...", 8, 15);
    AddHits(sn, "....X.......X.xx", 15 * 4);
    RepeatHits(sn, "....X.......X...", 16, 24);
    RepeatHits(sn, "....X.......X...", 28, 31);
    // The fill thickens from one backbeat to eight hits in a row over beats 126 to 127.75, leading
    // back to the top.
    AddHits(sn, "....X...xxxxXXXX", 31 * 4, 60, 0.25, 0.1f, 0.9f);

    Part& hh = song.AddPart("hats", hat, -12.0f, 0.25f, 0.1f).Feel(0.0f, 3.0f, 0.15f);
    RepeatHits(hh, "..x...x...x...x.", 4, 8);
    RepeatHits(hh, "g.x.g.x.g.x.g.xg", 8, 24);
    RepeatHits(hh, "..x...x...x...x.", 24, 32);
    Part& oh = song.AddPart("openhat", openHat, -15.0f, -0.25f, 0.15f).Feel(0.0f, 3.0f, 0.1f);
    // These hits share steps 6 and 14 with the closed hat, which keeps playing, so the open sound
    // is a layer and not a replacement.
    RepeatHits(oh, "......x.......x.", 16, 24);
    Part& sh = song.AddPart("shaker", shaker, -16.0f, -0.35f, 0.2f).Feel(0.0f, 4.0f, 0.2f);
    // The shaker covers the two stretches where the kick is out, here bars 0 to 3 and below 24 to
    // 27, so some pulse remains.
    RepeatHits(sh, "x.o.x.o.x.o.x.oo", 0, 4);
    RepeatHits(sh, "x.o.x.o.x.o.x.oo", 24, 28);
    Part& cr = song.AddPart("crash", crash, -14.0f, 0.1f, 0.3f);
    // Crashes mark beats 0, 32 and 64. The first is softer because the opening has no full beat to
    // cut through.
    for (int bar : {0, 8, 16}) cr.Add(bar * 4.0, 0.1, 60, bar == 0 ? 0.6f : 0.9f);
    Part& tm = song.AddPart("toms", tom, -10.0f, 0.0f, 0.25f);
    // The run falls from D3 to G2 across bar 23, filling the last bar before the drums drop out at
    // 24.
    AddMelody(tm, "D3 . C3 . A2 . . . D3 D3 C3 C3 A2 A2 G2 G2", 23 * 4, 0.25, 0.8f);

    // --- bass ----------------------------------------------------------------
    Part& bs = song.AddPart("bass", bass, -4.5f, 0.0f, 0.0f, 0.0f, 0.35f);
    // Sixteen quarter-beat steps make a bar, so the dashes hold the root for the whole chord. The
    // ranges below join end to end; a gap would leave silence and an overlap would double the
    // bass.
    AddBass(bs, a, "1---------------", 0, 16, 33, 0.25, 0.8f, 0.3f);
    AddBass(bs, a, "1.1.1.1.1.1.1.8.", 16, 32, 33, 0.25, 0.8f, 0.4f);
    // The digits are chord degrees: this bar plays six roots, then the octave at beat 3 and the
    // fifth at 3.5, which pushes into the next chord.
    AddBass(bs, b, "1.1.1.1.1.1.8.5.", 32, 64, 33, 0.25, 0.85f, 0.5f);
    AddBass(bs, c, "1.1.1.1.1.1.8.5.", 64, 96, 33, 0.25, 0.85f, 0.6f);
    AddBass(bs, d, "1---------------", 96, 112, 33, 0.25, 0.75f, 0.3f);
    AddBass(bs, d, "1.1.1.1.1.1.8.1.", 112, 128, 33, 0.25, 0.8f, 0.45f);

    // --- harmony -------------------------------------------------------------
    const float padBright[4] = {0.35f, 0.5f, 0.7f, 0.3f};
    Part& pd = song.AddPart("pad", pad, -13.5f, 0.0f, 0.35f, 0.0f, 0.3f);
    // AddChords needs no range because each progression carries its own start beat. Brightness
    // peaks at 0.7 in the third section and falls to 0.3 in the breakdown.
    for (int s = 0; s < 4; ++s) AddChords(pd, *sections[s], 55, 4, 0.7f, padBright[s]);

    Part& ar = song.AddPart("arp", pluck, -9.0f, -0.2f, 0.2f, 0.35f, 0.2f).Feel(0.0f, 0.0f, 0.1f);
    const float arpBright[4] = {0.35f, 0.5f, 0.65f, 0.4f};
    // The loop leaves out the last section on purpose: its arpeggio waits until beat 112 (bar 28),
    // when the kick returns. The pattern uses indices 0 to 4, which fits the five notes asked for,
    // and its 8 steps run twice per chord.
    for (int s = 0; s < 3; ++s)
        AddArp(ar, *sections[s], "0 1 2 3 4 3 2 1", s * 32.0, s * 32.0 + 32, 64, 5, 0.25, 0.2f, 0.7f, arpBright[s]);
    AddArp(ar, d, "0 1 2 3 4 3 2 1", 112, 128, 64, 5, 0.25, 0.2f, 0.6f, arpBright[3]);

    // --- melody --------------------------------------------------------------
    Part& ld = song.AddPart("lead", lead, -10.0f, 0.05f, 0.3f, 0.3f);
    // Eight bars of eight half-beat steps cover beats 32 to 64. The G#5 in the last bar is the
    // third of the E chord, so changing that chord means changing the note too.
    AddMelody(ld,
              "E5 - - - D5 - C5 - | C5 - - - A4 - C5 - | G5 - - - E5 - D5 - | D5 - - - - - . . |"
              "C5 - A4 - C5 - F5 - | E5 - D5 - B4 - G4 - | A4 - - - C5 - E5 - | G#5 - - - E5 - - - |",
              32, 0.5, 0.8f, 0, 0.5f);
    AddMelody(ld,
              "A5 - - - G5 - F5 - | G5 - - - F5 - D5 - | E5 - - - B4 - E5 - | A5 - - - - - C6 B5 |"
              "A5 - - - F5 - D5 - | G5 - - - B5 - D6 - | E5 - G5 - C6 - - - | B5 - - - G#5 - E5 - |",
              64, 0.5, 0.85f, 0, 0.65f);
    // In the breakdown the lead only echoes the theme's opening, softly.
    AddMelody(ld, "E5 - - - D5 - C5 - | C5 - - - A4 - - - |", 104, 0.5, 0.55f, 0, 0.3f);

    // The bells sit to the right and the arpeggio to the left, which keeps the two apart in the
    // opening, where both play.
    Part& bl = song.AddPart("bells", bell, -9.0f, 0.3f, 0.4f, 0.45f);
    const char* bells =
        "C6 - - - B5 - - - | A5 - - - - - - - | G5 - - - E5 - - - | D5 - - - - - - - |"
        "C6 - - - B5 - - - | A5 - - - C6 - - - | E6 - - - D6 - - - | B5 - - - - - - - |";
    AddMelody(bl, bells, 0, 0.5, 0.6f);
    // The same eight bars return over different chords in their second half. The final B5 works in
    // both places, as the third of G and as the fifth of E.
    AddMelody(bl, bells, 96, 0.5, 0.55f);

    Part& rs = song.AddPart("riser", riser, -16.0f, 0.0f, 0.4f);
    // Start plus length sets the arrival: 120 + 8 ends at beat 128, the end of the song, and the
    // quieter one below ends at 32 as the full beat enters.
    rs.Add(30 * 4.0, 8.0, 60, 0.8f);
    rs.Add(6 * 4.0, 8.0, 60, 0.5f);
    return song;
}

} // namespace assetgen::music
