// Stage 3: heavy, stomping techno at 140 BPM in F# minor, 56 bars (96 s).
// Taiko drums under a distorted bass riff, broken-beat snares, big detuned
// chords and a gliding square lead; the flat second (G) gives it menace.
//   A  bars  0-7   taiko and kick, the bass riff
//   B  bars  8-15  snares, hats and chord stabs join
//   C  bars 16-23  the lead's theme
//   D  bars 24-31  taiko break, pads and a choir-like line, building
//   E  bars 32-39  the drop: the theme in octaves over everything
//   F  bars 40-47  bass riff variations over a broken beat
//   G  bars 48-55  taiko-led return, a fill leads round
#include "sound/instruments.hpp"
#include "sound/music.hpp"
#include "sound/pattern.hpp"

namespace assetgen::music {

using namespace synth;

// Builds its track by the same steps as a score: global settings, seven eight-bar progressions,
// the instruments, then the parts from drums up to leads. Everything is placed in absolute beats,
// four to a bar, so section s covers beats s * 32 to s * 32 + 32 and the song ends at beat 224.
// Bass, stabs and pads draw their notes from the progressions, while the melodies are written out
// by name and only fit because they were matched to those chords. Changing a progression therefore
// means checking the tunes over it as well.
Song StageThree() {
    Song song;
    song.bpm = 140;
    song.bars = 56;
    song.reverb = {.room = 0.8f, .damp = 0.45f, .width = 1.0f, .predelay = 0.02f, .lowCut = 220.0f, .level = 0.45f};
    song.delay = {.beats = 0.5, .feedback = 0.3f, .tone = 3500.0f, .level = 0.7f};
    song.duckRelease = 0.45;

    const Progression a = Prog("F#m F#m D E F#m F#m D E", 0);
    const Progression b = Prog("F#m G F#m E F#m G F#m E", 32);
    // Sections C and E share these chords bar for bar because the same theme plays over both. Its
    // E#5 in the fourth bar is the third of C#7, so altering a chord in one progression and not
    // the other would make the theme clash in that section.
    const Progression c = Prog("F#m D E C#7 F#m D Bm C#7", 64);
    const Progression d = Prog("Bm D E F#m Bm D C#7 C#7", 96);
    const Progression e = Prog("F#m D E C#7 F#m D Bm C#7", 128);
    const Progression f = Prog("F#m G F#m E F#m G F#m E", 160);
    // The closing C#7 takes the place of the E that ends section A, and as the dominant it pulls
    // back to the F#m on which the song opens.
    const Progression g = Prog("F#m F#m D E F#m F#m D C#7", 192);
    // As the bass loop works out its beats from the index, entry s must be the progression that
    // starts at beat s * 32. Inserting a section shifts all the later ones.
    const Progression* sections[7] = {&a, &b, &c, &d, &e, &f, &g};

    // At 140 BPM a beat lasts 0.429 s, so a length of 0.42 s just clears before the next kick on a
    // straight beat. In the broken beat of section F, hits three sixteenths apart (0.321 s) do
    // overlap.
    auto kick = Make<Kick>(KickParams{
        .startHz = 170, .endHz = 46, .pitchTau = 0.03f, .decay = 0.24f, .length = 0.42f, .click = 0.4f, .drive = 2.8f});
    // One instrument serves both taiko parts, so an edit here changes the low and the high drum
    // together. They differ by the keys their notes use and by the settings of their parts.
    auto taiko = Make<Tom>(
        TomParams{.bend = 1.35f, .bendTau = 0.03f, .tau = 0.38f, .noise = 0.55f, .length = 1.2f, .drive = 2.0f});
    auto snare = Make<Snare>(SnareParams{.toneHz = 210,
                                         .toneTau = 0.06f,
                                         .noiseTau = 0.14f,
                                         .noiseHp = 1100,
                                         .noiseLp = 10000,
                                         .tone = 0.55f,
                                         .noise = 0.9f,
                                         .length = 0.4f,
                                         .drive = 2.2f});
    auto hat = Make<Metal>(MetalParams{.tau = 0.016f, .length = 0.09f, .hp = 9000, .metal = 0.5f, .noise = 0.6f});
    auto ride =
        Make<Metal>(MetalParams{.tau = 0.3f, .length = 1.2f, .hp = 5000, .metal = 0.9f, .noise = 0.3f, .base = 300.0f});
    auto crash = Make<Metal>(MetalParams{.tau = 0.9f, .length = 3.0f, .hp = 4500, .metal = 0.45f, .noise = 0.7f});
    auto bass = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Square,
                                        .detune = 9,
                                        .mix2 = 0.5f,
                                        .sub = 0.6f,
                                        .attack = 0.002f,
                                        .decay = 0.15f,
                                        .sustain = 0.5f,
                                        .release = 0.05f,
                                        .cutoff = 450,
                                        .q = 1.4f,
                                        .envAmt = 2.2f,
                                        .envTau = 0.06f,
                                        .keyTrack = 0.3f,
                                        .drive = 3.0f});
    auto stab = Make<Super>(SuperParams{.voices = 7,
                                        .detune = 25,
                                        .spread = 1.0f,
                                        .attack = 0.003f,
                                        .decay = 0.3f,
                                        .sustain = 0.2f,
                                        .release = 0.2f,
                                        .cutoff = 1500,
                                        .q = 0.9f,
                                        .envAmt = 2.0f,
                                        .envTau = 0.1f});
    auto pad = Make<Super>(SuperParams{.voices = 7,
                                       .detune = 14,
                                       .spread = 1.0f,
                                       .wave = Wave::Square,
                                       .attack = 0.8f,
                                       .decay = 1.0f,
                                       .sustain = 0.9f,
                                       .release = 1.2f,
                                       .cutoff = 1100,
                                       .q = 0.8f,
                                       .keyTrack = 0.2f});
    // The negative glideFrom starts each note below its pitch. The time constant of 0.025 s is
    // about a quarter of a sixteenth (0.107 s), so even the shortest notes of the taunt get close
    // to their true pitch before they end.
    auto lead = Make<Synth>(SynthParams{.wave1 = Wave::Square,
                                        .wave2 = Wave::Saw,
                                        .detune = 8,
                                        .mix2 = 0.35f,
                                        .attack = 0.004f,
                                        .decay = 0.3f,
                                        .sustain = 0.75f,
                                        .release = 0.18f,
                                        .cutoff = 2400,
                                        .q = 1.1f,
                                        .envAmt = 1.2f,
                                        .envTau = 0.1f,
                                        .keyTrack = 0.5f,
                                        .vibRate = 6.5f,
                                        .vibCents = 16,
                                        .vibDelay = 0.18f,
                                        .glideFrom = -1.5f,
                                        .glideTau = 0.025f});
    auto choir = Make<Synth>(SynthParams{.wave1 = Wave::Pulse25,
                                         .wave2 = Wave::Saw,
                                         .detune = 14,
                                         .mix2 = 0.5f,
                                         .noise = 0.03f,
                                         .attack = 0.25f,
                                         .decay = 0.5f,
                                         .sustain = 0.85f,
                                         .release = 0.6f,
                                         .cutoff = 1300,
                                         .q = 2.5f,
                                         .envAmt = 0.3f,
                                         .envTau = 0.3f,
                                         .keyTrack = 0.3f,
                                         .vibRate = 4.5f,
                                         .vibCents = 20,
                                         .vibDelay = 0.3f});
    auto riser = Make<Noise>(NoiseParams{.fromHz = 300,
                                         .toHz = 8000,
                                         .q = 2.0f,
                                         .attack = 0.05f,
                                         .decay = 0.1f,
                                         .sustain = 1.0f,
                                         .release = 0.3f,
                                         .rise = 1.0f});

    // --- drums ---------------------------------------------------------------
    // The taiko: a big low drum and a higher one, struck like a festival call.
    Part& tk = song.AddPart("taiko", taiko, -9.3f, 0.0f, 0.35f).Feel(0.0f, 6.0f, 0.1f);
    // Bars 7 and 55 are missing from the list because the high drum plays a fill there. Even bars
    // strike steps 0, 6 and 8; odd bars add 12 and 14 as an answer that leads into the next bar.
    for (int bar : {0, 1, 2, 3, 4, 5, 6, 48, 49, 50, 51, 52, 53, 54})
        AddHits(tk, bar % 2 == 0 ? "X.....x.X......." : "X.....x.X...x.x.", bar * 4.0, 33);
    // In this range only bar 27 gives a remainder of 3, so the busy pattern comes once, halfway
    // through the break and right before the kick returns. Bar 31 is again left to the fill.
    for (int bar : {24, 25, 26, 27, 28, 29, 30})
        AddHits(tk, bar % 4 == 3 ? "X..x..X.x.x.XxXx" : "X.....x.X.....x.", bar * 4.0, 33);
    Part& tkh = song.AddPart("taiko hi", taiko, -12.0f, 0.3f, 0.35f).Feel(0.0f, 6.0f, 0.15f);
    // In the outer sections the hits at steps 12 and 14 double the low drum's odd bars, while step
    // 4 sounds in its gap. The bars are listed out of time order, and the fills below go back
    // again, so the order in which notes are added here is not the order in which they sound.
    for (int bar : {1, 3, 5, 49, 51, 53, 25, 27, 29}) AddHits(tkh, "....x.......x.x.", bar * 4.0, 40);
    // Fills into the next section.
    AddMelody(tkh, "D3 . D3 . A2 . A2 . D3 D3 A2 A2 D3 D3 A2 A2", 7 * 4, 0.25, 0.9f);
    // This fill has the last bar before the drop with neither kick nor low taiko beneath it; only
    // the snare roll, bass and sustained parts go on. It opens with two groups of three sixteenths
    // before it evens out.
    AddMelody(tkh, "D3 . . D3 . . A2 . D3 . A2 . D3 D3 A2 A2", 31 * 4, 0.25, 0.9f);
    AddMelody(tkh, "D3 . D3 . A2 . A2 . D3 D3 A2 A2 D3 D3 D3 D3", 55 * 4, 0.25, 0.9f);

    Part& k = song.AddPart("kick", kick, -9.7f);
    // The end bar is excluded. The kick rests in bars 24 to 27 for the taiko break, and again in
    // bars 31 and 55 so that the fills stand out and the downbeat after them hits harder.
    RepeatHits(k, "X...X...X...X...", 0, 24);
    RepeatHits(k, "X...X...X...X...", 28, 31);
    RepeatHits(k, "X...X...X...X...", 32, 40);
    RepeatHits(k, "X..X..X...X..X..", 40, 48); // broken beat
    RepeatHits(k, "X...X...X...X...", 48, 55);
    // Ducking follows the kick, so the bars without one have no pumping from it, and in section F
    // it takes on the broken rhythm.
    song.DuckOn(k);

    Part& sn = song.AddPart("snare", snare, -8.0f, 0.0f, 0.3f).Feel(0.0f, 3.0f, 0.08f);
    RepeatHits(sn, "....X.......X...", 8, 24);
    RepeatHits(sn, "....X.......X...", 32, 40);
    // The main hits stay on steps 4 and 12, and the extra ones at 7, 9 and 15 fall between kicks,
    // which are at 0, 3, 6, 10 and 13. No step has both drums, and that interlock makes the
    // groove; check one pattern when editing the other.
    RepeatHits(sn, "....X..x.o..X..o", 40, 48);
    RepeatHits(sn, "....X.......X...", 48, 55);
    // The two-bar roll runs from beat 120 to the drop at 128: eighths for the first three beats,
    // then unbroken sixteenths for five.
    AddHits(sn, "x.x.x.x.x.x.xxxxxxxxXXXXXXXXXXXX", 30 * 4, 60, 0.25, 0.1f, 0.75f);
    AddHits(sn, "............x.xx", 15 * 4, 60, 0.25, 0.1f, 0.7f);

    Part& hh = song.AddPart("hats", hat, -5.4f, 0.25f, 0.05f).Feel(0.08f, 3.0f, 0.15f);
    // The hats enter quietly at bar 2, at 0.45, so that section B still feels like an arrival.
    // Later changes are in density: eighths in B and C, running sixteenths in E, and in F
    // sixteenths with the second of each four left out.
    RepeatHits(hh, "x.x.x.x.x.x.x.x.", 2, 8, 60, 0.45f);
    RepeatHits(hh, "x.x.x.x.x.x.x.x.", 8, 24);
    RepeatHits(hh, "xxxxxxxxxxxxxxxx", 32, 40, 60, 0.8f);
    RepeatHits(hh, "x.xxx.xxx.xxx.xx", 40, 48);
    RepeatHits(hh, "x.x.x.x.x.x.x.x.", 48, 56);
    Part& rd = song.AddPart("ride", ride, -14.0f, -0.3f, 0.15f);
    RepeatHits(rd, "..x...x...x...x.", 16, 24);
    RepeatHits(rd, "..x...x...x...x.", 32, 40);
    Part& cr = song.AddPart("crash", crash, -12.0f, -0.1f, 0.3f);
    for (int bar : {0, 8, 16, 32, 40, 48}) cr.Add(bar * 4.0, 0.1, 60, bar == 0 ? 0.7f : 1.0f);

    // --- bass ----------------------------------------------------------------
    Part& bs = song.AddPart("bass", bass, -5.0f, 0.0f, 0.0f, 0.0f, 0.5f);
    const char* riff = "1.1.81.1b.1.5.81";
    // Sections D and F are left out because each has its own bass below. The riff plays on all
    // four beats along with the kick, so it depends on ducking to make room and not on rests.
    for (int s : {0, 1, 2, 4, 6})
        AddBass(bs, *sections[s], riff, s * 32.0, s * 32.0 + 32, 42, 0.25, 0.85f, s == 4 ? 0.6f : 0.45f);
    // Two half-bar notes per bar leave space for the taiko through bar 29. At beat 120, where the
    // C#7 and the snare roll begin, steady eighths take over to push towards the drop.
    AddBass(bs, d, "1-------1-------", 96, 120, 42, 0.25, 0.7f, 0.25f, 0.98f);
    AddBass(bs, d, "1.1.1.1.1.1.1.1.", 120, 128, 42, 0.25, 0.8f, 0.4f);
    // Variations over the broken beat: each bar a little different.
    const char* variations[4] = {"1..1..8.1.b1.5.8", "1..1..8.5.4.3.1.", "1..1..8.1.b1.58.", "1.8.1.8.5.5.3.1-"};
    // Each call covers one bar, so the pattern can change while the chord still comes from that
    // bar of the progression. Bar 40 divides by four, so the cycle starts at the first variation
    // and runs twice. Brightness climbs by 0.05 a bar, from 0.35 in bar 40 to 0.70 in bar 47. The
    // first three patterns open on steps 0, 3 and 6, in time with the kick.
    for (int bar = 40; bar < 48; ++bar)
        AddBass(bs, f, variations[bar % 4], bar * 4.0, bar * 4.0 + 4, 42, 0.25, 0.9f, 0.35f + 0.05f * (bar - 40));

    // --- harmony -------------------------------------------------------------
    Part& st = song.AddPart("stabs", stab, -5.0f, 0.0f, 0.3f, 0.2f, 0.4f);
    // Stabs take sections B, E and F and the pads take C, D and G, so the two chord sounds do not
    // meet. The drop adds a hit at step 14, and section F thins to three voices and two hits a bar
    // so the broken beat stays clear.
    AddChords(st, b, 57, 4, 0.8f, 0.5f, "X.....x.....x...", 0.25, 0.25f);
    AddChords(st, e, 57, 4, 0.85f, 0.65f, "X.....x.....x.x.", 0.25, 0.25f);
    AddChords(st, f, 57, 3, 0.7f, 0.45f, "x.......x.......", 0.25, 0.3f);

    Part& pd = song.AddPart("pad", pad, -16.5f, 0.0f, 0.45f, 0.0f, 0.35f);
    AddChords(pd, c, 54, 4, 0.6f, 0.45f);
    AddChords(pd, d, 54, 4, 0.75f, 0.5f);
    AddChords(pd, g, 54, 3, 0.5f, 0.3f);

    // --- leads ---------------------------------------------------------------
    const char* theme =
        "F#5 - - - - - A5 - - - C#6 - - - B5 - | A5 - - - - - F#5 - - - D5 - - - F#5 - |"
        "G#5 - - - - - B5 - - - E6 - - - D6 - | C#6 - - - - - - - E#5 - - - G#5 - - - |"
        "F#5 - - - - - A5 - - - C#6 - - - B5 - | A5 - - - - - F#5 - - - A5 - B5 - - - |"
        "D6 - - - - - C#6 - - - B5 - - - A5 - | G#5 - - - - - - - - - - - C#6 - - - |";
    Part& ld = song.AddPart("lead", lead, -9.0f, 0.05f, 0.25f, 0.3f);
    AddMelody(ld, theme, 64, 0.25, 0.8f, 0.0f, 0.45f);
    // In the drop the theme comes back brighter, doubled an octave below.
    AddMelody(ld, theme, 128, 0.25, 0.9f, 0.0f, 0.7f);
    // Both copies go into the same part and start together, so the part has to play two notes at
    // once. The lower one is quieter and duller, 0.55 against 0.9, and adds weight without
    // covering the tune.
    AddMelody(ld, theme, 128, 0.25, 0.55f, -12.0f, 0.5f);
    // A taunt over the broken beat, built on the flat second.
    AddMelody(ld,
              "F#5 . G5 . F#5 . . . C#6 - - - - - - - | . . . . . . . . F#5 . G5 . A5 - G5 - |"
              "F#5 . G5 . F#5 . . . E6 - - - C#6 - - - | . . . . . . . . B5 . A5 . G#5 - F#5 - |",
              168, 0.25, 0.75f, 0.0f, 0.5f, 0.8f);

    Part& chr = song.AddPart("choir", choir, -13.0f, -0.1f, 0.5f, 0.2f);
    // The long notes follow the chords of section D, mostly one a bar. The F5 in the seventh bar
    // is the same pitch as the theme's E#5, the third of C#7, and the G#5 after it is the fifth.
    AddMelody(chr,
              "D5 - - - - - - - - - - - - - - - | F#5 - - - - - - - - - - - - - - - |"
              "E5 - - - - - - - - - - - G#5 - - - | A5 - - - - - - - - - - - - - - - |"
              "B5 - - - - - - - - - - - - - - - | A5 - - - - - - - - - - - F#5 - - - |"
              "F5 - - - - - - - - - - - - - - - | G#5 - - - - - - - - - - - - - - - |",
              96, 0.25, 0.75f);

    Part& rs = song.AddPart("riser", riser, -15.0f, 0.0f, 0.4f);
    // The first riser spans beats 112 to 128 and ends on the drop; the second spans 184 to 192 and
    // ends where the taiko returns in section G.
    rs.Add(28 * 4.0, 16.0, 60, 0.9f);
    rs.Add(46 * 4.0, 8.0, 60, 0.5f);
    return song;
}

} // namespace assetgen::music
