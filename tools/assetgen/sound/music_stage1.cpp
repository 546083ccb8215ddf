// Stage 1: a light latin new-age groove at 108 BPM in D dorian, 40 bars (88.9 s).
// Clave, congas and shaker under marimba, nylon-like comping, a warm bass and
// a breathy flute.
//   A  bars  0-7   percussion, bass and the marimba ostinato; pads from bar 4
//   B  bars  8-15  the flute sings the theme
//   C  bars 16-23  bridge, brighter chords and a second tune
//   D  bars 24-31  the marimba takes the theme, the flute answers
//   E  bars 32-39  the groove alone, a conga break leads back in
#include "sound/instruments.hpp"
#include "sound/music.hpp"
#include "sound/pattern.hpp"

namespace assetgen::music {

using namespace synth;

// Composes the first stage's groove from five eight-bar progressions, each 32 beats, with
// percussion, bass, chords and tunes laid over them. Percussion loops run up to bar 38, where a
// two-bar break replaces kick, clave and conga patterns while the shaker carries on. Two strings,
// the marimba ostinato and the theme, are shared by several calls, so an edit to either is heard
// in more than one section. Section boundaries are written as bars in the drum calls and as beats
// elsewhere, and both must agree. Bass and pad are the parts ducked under the kick.
Song StageOne() {
    Song song;
    song.bpm = 108;
    song.bars = 40;
    song.reverb = {.room = 0.75f, .damp = 0.45f, .width = 0.9f, .predelay = 0.02f, .lowCut = 300.0f, .level = 0.6f};
    // At 108 BPM this echo is about 0.42 s, or three quarter-beat steps. The ostinato moves in
    // groups of three steps too, so its repeats fall on its own accents.
    song.delay = {.beats = 0.75, .feedback = 0.3f, .tone = 3000.0f, .level = 0.8f};
    song.duckRelease = 0.35;

    const Progression a = Prog("Dm7 G Dm7 G Bbmaj7 C Am7 Dm7", 0);
    const Progression b = Prog("Dm7 G Fmaj7 C Bbmaj7 C Dm7 A7", 32);
    const Progression c = Prog("Fmaj7 C Gm7 Dm7 Bbmaj7 F/A Gm7 A7", 64);
    // This section has the same eight chords as b. That lets the theme, written for b, be played
    // again here unchanged; keep the two lists alike.
    const Progression d = Prog("Dm7 G Fmaj7 C Bbmaj7 C Dm7 A7", 96);
    // The last chord is A7 where section a has Dm7, so the end leads back to the opening Dm7
    // instead of resting on it.
    const Progression e = Prog("Dm7 G Dm7 G Bbmaj7 C Am7 A7", 128);
    // The pointers refer to the locals above, and index s starts at beat s * 32. The loops below
    // depend on that match.
    const Progression* sections[5] = {&a, &b, &c, &d, &e};

    auto kick = Make<Kick>(KickParams{
        .startHz = 115, .endHz = 50, .pitchTau = 0.03f, .decay = 0.22f, .length = 0.5f, .click = 0.1f, .drive = 1.4f});
    auto clave = Make<Click>(ClickParams{.ratio = 1.52f, .tau = 0.018f, .length = 0.12f});
    auto conga = Make<Tom>(
        TomParams{.bend = 1.15f, .bendTau = 0.02f, .tau = 0.11f, .noise = 0.35f, .length = 0.4f, .drive = 1.3f});
    auto shaker = Make<Metal>(
        MetalParams{.tau = 0.035f, .attack = 0.008f, .length = 0.14f, .hp = 5500, .metal = 0.0f, .noise = 1.0f});
    auto hat = Make<Metal>(MetalParams{.tau = 0.02f, .length = 0.12f, .hp = 9000, .metal = 0.4f, .noise = 0.6f});
    auto ride = Make<Metal>(
        MetalParams{.tau = 0.35f, .length = 1.4f, .hp = 4500, .metal = 0.8f, .noise = 0.25f, .base = 330.0f});
    auto timbale = Make<Tom>(
        TomParams{.bend = 1.1f, .bendTau = 0.01f, .tau = 0.09f, .noise = 0.6f, .length = 0.35f, .drive = 1.6f});
    auto bass = Make<Synth>(SynthParams{.wave1 = Wave::Triangle,
                                        .wave2 = Wave::Saw,
                                        .detune = 3,
                                        .mix2 = 0.25f,
                                        .sub = 0.5f,
                                        .attack = 0.004f,
                                        .decay = 0.35f,
                                        .sustain = 0.5f,
                                        .release = 0.08f,
                                        .cutoff = 700,
                                        .q = 0.8f,
                                        .envAmt = 1.2f,
                                        .envTau = 0.06f,
                                        .keyTrack = 0.3f});
    auto pad = Make<Super>(SuperParams{.voices = 5,
                                       .detune = 10,
                                       .spread = 0.8f,
                                       .wave = Wave::Triangle,
                                       .attack = 0.9f,
                                       .decay = 1.0f,
                                       .sustain = 0.9f,
                                       .release = 1.4f,
                                       .cutoff = 1800,
                                       .q = 0.6f,
                                       .keyTrack = 0.2f});
    // The modulator is a whole multiple of the carrier, so the tone stays in tune, and the
    // modulation fades almost at once, leaving a short mallet knock before a plain note.
    auto marimba = Make<Fm>(FmParams{.ratio = 1,
                                     .modRatio = 4.0f,
                                     .index = 1.6f,
                                     .indexTau = 0.02f,
                                     .indexSustain = 0.05f,
                                     .attack = 0.001f,
                                     .decay = 0.7f,
                                     .sustain = 0.0f,
                                     .release = 0.3f});
    // Zero sustain with a fast filter envelope makes a plucked string: bright at the start, then
    // closing and fading even if held.
    auto guitar = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                          .wave2 = Wave::Triangle,
                                          .detune = 4,
                                          .mix2 = 0.5f,
                                          .attack = 0.002f,
                                          .decay = 0.25f,
                                          .sustain = 0.0f,
                                          .release = 0.15f,
                                          .cutoff = 900,
                                          .q = 0.9f,
                                          .envAmt = 2.2f,
                                          .envTau = 0.05f,
                                          .keyTrack = 0.5f});
    // A little noise mixed into sine and triangle gives the breath, and the delayed vibrato leaves
    // short notes straight while long ones start to waver.
    auto flute = Make<Synth>(SynthParams{.wave1 = Wave::Sine,
                                         .wave2 = Wave::Triangle,
                                         .detune = 3,
                                         .mix2 = 0.3f,
                                         .noise = 0.05f,
                                         .attack = 0.06f,
                                         .decay = 0.3f,
                                         .sustain = 0.85f,
                                         .release = 0.25f,
                                         .cutoff = 3200,
                                         .q = 0.7f,
                                         .envAmt = 0.5f,
                                         .envTau = 0.1f,
                                         .keyTrack = 0.5f,
                                         .vibRate = 5.0f,
                                         .vibCents = 14,
                                         .vibDelay = 0.25f});
    auto chime = Make<Fm>(FmParams{.ratio = 1,
                                   .modRatio = 3.5f,
                                   .index = 1.5f,
                                   .indexTau = 0.3f,
                                   .indexSustain = 0.05f,
                                   .attack = 0.002f,
                                   .decay = 2.0f,
                                   .sustain = 0.0f,
                                   .release = 1.2f,
                                   .detune = 5});

    // --- percussion ----------------------------------------------------------
    Part& k = song.AddPart("kick", kick, -7.4f);
    RepeatHits(k, "X.......X.....x.", 0, 38);
    // One 32-step string spans both bars of the break. It keeps just three kicks, at beats 152,
    // 154 and 156, leaving the last bar's second half to the congas.
    AddHits(k, "X.......X.......X...............", 38 * 4);
    song.DuckOn(k);

    // Son clave, 2-3, across every two bars.
    Part& cl = song.AddPart("clave", clave, -2.0f, 0.3f, 0.2f).Feel(0.0f, 2.0f, 0.05f);
    // The pattern is two bars long, so the number of bars has to be even: 38 bars hold 19 whole
    // repeats. Hits fall at beats 1, 2, 4, 5.5 and 7 of each pair.
    RepeatHits(cl, "....x...x.......x.....x.....x...", 0, 38, 99);

    Part& cg = song.AddPart("congas", conga, -11.0f, -0.3f, 0.15f).Feel(0.14f, 5.0f, 0.15f);
    // Both drums go into one part, told apart by note number, so they share its level, place and
    // feel. The loop ends before bar 38 to leave room for the solo.
    for (int bar = 0; bar < 38; ++bar) {
        AddHits(cg, "g.o.g.x.g.o.X.X.", bar * 4.0, 62); // high drum: ghosted palms, open tones on 2& and 4
        AddHits(cg, "............x.x.", bar * 4.0, 55); // low drum answers on 4 and 4&
    }
    // The break: a conga solo that tumbles back into the top.
    AddHits(cg, "X.x.o.X.x.o.X.x.X.xxX.x.o.X.X.X.", 38 * 4, 62);
    // The two strings must both stay 32 steps long to line up. They take turns for much of the
    // solo and strike together on step 30, beat 159.5, just before the top.
    AddHits(cg, "..x...x...x.x.....x.....x.xxx.X.", 38 * 4, 55);

    Part& sh = song.AddPart("shaker", shaker, -9.0f, 0.4f, 0.1f).Feel(0.14f, 4.0f, 0.2f);
    // The shaker runs through the break as well, which holds the tempo while the kick thins out
    // and the clave is gone.
    RepeatHits(sh, "xgogxgogxgogxgoo", 0, 40);
    Part& hh = song.AddPart("hats", hat, -5.0f, -0.2f, 0.05f).Feel(0.14f, 3.0f, 0.15f);
    RepeatHits(hh, "..x...x...x...x.", 8, 32);
    Part& rd = song.AddPart("ride", ride, -13.0f, 0.25f, 0.2f);
    // Steps 0, 3, 6, 8, 11 and 14 group the bar as 3+3+2 twice, for the bridge only.
    RepeatHits(rd, "x..x..x.x..x..x.", 16, 24);
    // This lands on the pattern's own first hit at beat 64 and makes it an accent. With no crash
    // in this song, the ride also marks the start of bar 8 below.
    rd.Add(16 * 4.0, 0.1, 60, 1.0f);
    rd.Add(8 * 4.0, 0.1, 60, 0.8f);
    Part& tb = song.AddPart("timbales", timbale, -11.0f, 0.2f, 0.25f).Feel(0.0f, 3.0f, 0.1f);
    // Each fill occupies the bar before a new section: this one bar 15, the next bar 31.
    AddMelody(tb, "G4 . G4 . D4 . D4 . G4 G4 D4 D4 G4 . D4 D4", 15 * 4, 0.25, 0.8f);
    AddMelody(tb, "G4 . . G4 . . D4 . G4 G4 D4 D4 G4 G4 D4 D4", 31 * 4, 0.25, 0.8f);

    // --- bass ----------------------------------------------------------------
    // A tumbao line: the root on the one, the fifth on "and of two", the
    // octave pushed ahead of four.
    Part& bs = song.AddPart("bass", bass, -0.5f, 0.0f, 0.0f, 0.0f, 0.25f).Feel(0.1f, 3.0f, 0.08f);
    // Brightness alternates with s % 2: sections 0, 2 and 4 get 0.4, while 1 and 3, where the
    // theme is played, get 0.5.
    for (int s = 0; s < 5; ++s)
        AddBass(bs, *sections[s], "1.....5.....8.5.", s * 32.0, s * 32.0 + 32, 38, 0.25, 0.85f, 0.4f + 0.1f * (s % 2));

    // --- harmony -------------------------------------------------------------
    Part& pd = song.AddPart("pad", pad, -14.3f, 0.0f, 0.4f, 0.0f, 0.15f);
    // The first section's pad enters late, at beat 16. These are the last four chords of a, copied
    // out because AddChords plays a whole progression; change both together.
    AddChords(pd, Prog("Bbmaj7 C Am7 Dm7", 16), 57, 4, 0.6f, 0.4f);
    // Starts at section 1, since the call above already covers the end of section 0. The bridge, s
    // == 2, is opened up to 0.6.
    for (int s = 1; s < 5; ++s) AddChords(pd, *sections[s], 57, 4, 0.65f, s == 2 ? 0.6f : 0.45f);

    Part& gt = song.AddPart("guitar", guitar, -6.0f, 0.35f, 0.25f, 0.1f).Feel(0.14f, 6.0f, 0.15f);
    // The strums fall at beats 0.5, 1.5, 2.5 and 3.25, all off the beat, so the guitar fills the
    // gaps around the kick. Its first Feel value equals that of congas, shaker and hats, which
    // keeps them leaning the same way.
    for (int s = 1; s < 5; ++s) AddChords(gt, *sections[s], 60, 4, 0.55f, 0.65f, "..x...x...x..x..", 0.25, 0.2f);

    Part& mr = song.AddPart("marimba", marimba, -7.0f, -0.25f, 0.25f, 0.2f).Feel(0.1f, 3.0f, 0.12f);
    // The notes start on steps 0, 3, 6, 9, 12 and 14, a 3+3+3+3+2+2 grouping that fills 16 steps.
    // Indices go up to 3, which suits the four notes requested in the calls below.
    const char* ostinato = "0 . . 2 . . 1 . . 3 . . 2 . 1 .";
    AddArp(mr, a, ostinato, 0, 32, 62, 4, 0.25, 0.2f, 0.8f);
    // Softer here, 0.55 against 0.8, because the flute has the theme over it. Sections c and d get
    // no ostinato.
    AddArp(mr, b, ostinato, 32, 64, 62, 4, 0.25, 0.2f, 0.55f);
    AddArp(mr, e, ostinato, 128, 160, 62, 4, 0.25, 0.2f, 0.8f);

    // --- melodies ------------------------------------------------------------
    const char* theme =
        ". . D5 - E5 - F5 - - - A5 - - - G5 - | - - - - F5 - E5 - D5 - - - B4 - - - |"
        ". . C5 - D5 - E5 - - - A5 - - - G5 - | - - - - E5 - D5 - C5 - - - G4 - - - |"
        ". . F5 - G5 - A5 - - - D6 - - - C6 - | - - - - A5 - G5 - E5 - - - C5 - - - |"
        "D5 - - - F5 - A5 - - - G5 - F5 - E5 - | C#5 - - - - - E5 - - - - - A4 - - - |";
    // Sixteen quarter-beat steps make a bar in these tunes. A leading dash carries a note over the
    // bar line: the G5 at the end of the theme's first bar sounds for 2 + 4 steps, or 1.5 beats.
    Part& fl = song.AddPart("flute", flute, -9.0f, 0.1f, 0.35f, 0.25f);
    AddMelody(fl, theme, 32, 0.25, 0.8f);
    AddMelody(fl,
              "A5 - - - - - - - G5 - - - F5 - E5 - | E5 - - - - - - - . . C5 - D5 - E5 - |"
              "F5 - - - - - D5 - - - Bb4 - - - D5 - | A5 - - - - - - - - - - - . . . . |"
              "D6 - - - - - C6 - - - Bb5 - A5 - - - | C6 - - - - - A5 - - - F5 - - - C5 - |"
              "D5 - - - F5 - - - Bb5 - - - A5 - G5 - | A5 - - - - - - - G5 - - - E5 - C#5 - |",
              64, 0.25, 0.85f);
    // Answers to the marimba in section D, then a last call in E.
    AddMelody(fl,
              ". . . . . . . . A5 - - - - - - - | . . . . . . . . G5 - - - - - - - |"
              ". . . . . . . . A5 - - - - - - - | . . . . . . . . G5 - - - - - - - |"
              ". . . . . . . . D6 - - - - - - - | . . . . . . . . C6 - - - - - - - |"
              ". . . . . . . . A5 - - - G5 - F5 - | E5 - - - - - - - - - - - - - - - |",
              96, 0.25, 0.7f);
    // Beat 136 is bar 34, where the chords are again Dm7 and G as at the theme's opening. The
    // phrase ends on a held D5 instead of dropping to B4.
    AddMelody(fl, ". . D5 - E5 - F5 - - - A5 - - - G5 - | - - - - F5 - E5 - D5 - - - - - - - |", 136, 0.25, 0.65f);

    Part& mt = song.AddPart("marimba theme", marimba, -7.0f, -0.1f, 0.25f, 0.15f);
    // The same theme moved down 12 semitones, so D5 becomes D4 and leaves the upper range to the
    // flute. It has its own part so that place and echo can differ from the ostinato's, though the
    // instrument is shared.
    AddMelody(mt, theme, 96, 0.25, 0.9f, -12.0f, 0.5f, 0.6f);

    Part& ch = song.AddPart("chimes", chime, -9.0f, 0.45f, 0.45f, 0.35f);
    // Two long notes from beat 16 mark the entry of the pads: A6 is the seventh of Bbmaj7 and G6
    // the fifth of C.
    AddMelody(ch, "A6 - - - - - - - - - - - - - - - | G6 - - - - - - - - - - - - - - - |", 16, 0.25, 0.6f);
    // Four notes of 2 beats each run from beat 144 to 152, ending exactly where the conga break
    // begins.
    AddMelody(ch, "D6 - - - - - - - E6 - - - - - - - | F6 - - - - - - - E6 - - - - - - - |", 144, 0.25, 0.5f);
    return song;
}

} // namespace assetgen::music
