// Boss fight: relentless and dark, 150 BPM in C harmonic minor, 56 bars (89.6 s).
// A sixteenth-note octave ostinato, pounding kick, alarm-like lead over
// diminished arpeggios, a Neapolitan (Db) for dread, a half-time middle.
//   A  bars  0-7   ostinato, kick and hats, arpeggio
//   B  bars  8-15  snare, pads and stabs: the fight is on
//   C  bars 16-23  the lead's theme
//   D  bars 24-31  half-time, heavy, a choir-like line
//   E  bars 32-39  double-time hats, the theme in octaves
//   F  bars 40-47  the lead and the arpeggio trade phrases
//   G  bars 48-55  everything at once, a fill leads round
#include "sound/instruments.hpp"
#include "sound/music.hpp"
#include "sound/pattern.hpp"

namespace assetgen::music {

using namespace synth;

// Builds the loop part by part. Positions are in beats, four to a bar, except in RepeatHits, which
// counts bars and leaves out the end bar. Each Part reference is finished with before the next
// AddPart call; keep to that unless AddPart is known to leave earlier references valid.
Song BossFight() {
    Song song;
    song.bpm = 150;
    // 56 bars are 224 beats. Section G starts at 192 and fills the last 32, so a longer or extra
    // section needs this number raised too.
    song.bars = 56;
    song.reverb = {.room = 0.78f, .damp = 0.5f, .width = 1.0f, .predelay = 0.015f, .lowCut = 300.0f, .level = 0.5f};
    // Three quarters of a beat is 0.3 s at this tempo, or three sixteenths, so the echoes land on
    // the grid the patterns are written in.
    song.delay = {.beats = 0.75, .feedback = 0.3f, .tone = 3500.0f, .level = 0.7f};
    song.duckRelease = 0.45;

    // Each progression holds eight chords, one per bar, and the second argument is its starting
    // beat. The starts lie 32 beats apart.
    const Progression a = Prog("Cm Cm Ab G Cm Cm Ab G", 0);
    const Progression b = Prog("Cm Ab Fm G Cm Ab Fm G", 32);
    // Sections C, E and G use the same eight chords because the lead plays the same theme over all
    // three. Change one of them and the melody has to be checked against it.
    const Progression c = Prog("Cm Ab Fm G Cm Db Bdim G7", 64);
    const Progression d = Prog("Fm Ab Db G7 Fm Ab Db G7", 96);
    const Progression e = Prog("Cm Ab Fm G Cm Db Bdim G7", 128);
    const Progression f = Prog("Cm Cm Ab G Cm Cm Db G7", 160);
    const Progression g = Prog("Cm Ab Fm G Cm Db Bdim G7", 192);
    // The order matters: the loops below take index times 32 as the starting beat, so sections[4]
    // must be the progression that begins at 128.
    const Progression* sections[7] = {&a, &b, &c, &d, &e, &f, &g};

    // At 0.36 s the drum is over before the next beat, 0.4 s later, so hits on the beat stay
    // separate. Only the sixteenths of the fills overlap.
    auto kick = Make<Kick>(KickParams{.startHz = 180,
                                      .endHz = 50,
                                      .pitchTau = 0.025f,
                                      .decay = 0.2f,
                                      .length = 0.36f,
                                      .click = 0.45f,
                                      .drive = 3.0f});
    auto snare = Make<Snare>(SnareParams{.toneHz = 220,
                                         .toneTau = 0.05f,
                                         .noiseTau = 0.12f,
                                         .noiseHp = 1400,
                                         .noiseLp = 11000,
                                         .tone = 0.5f,
                                         .noise = 0.9f,
                                         .length = 0.35f,
                                         .drive = 2.4f});
    auto clap = Make<Clap>(ClapParams{.hz = 1400, .q = 1.2f, .tail = 0.08f, .length = 0.35f});
    auto hat = Make<Metal>(MetalParams{.tau = 0.014f, .length = 0.08f, .hp = 9500, .metal = 0.5f, .noise = 0.6f});
    auto openHat = Make<Metal>(MetalParams{.tau = 0.08f, .length = 0.28f, .hp = 8000, .metal = 0.6f, .noise = 0.5f});
    // The same voice as the hats, with a much longer decay. With a time constant of 0.8 s about 4%
    // of the level is left at 2.6 s, so the tail fade, which starts at 1.95 s, is needed for a
    // clean end.
    auto crash = Make<Metal>(MetalParams{.tau = 0.8f, .length = 2.6f, .hp = 4500, .metal = 0.45f, .noise = 0.75f});
    auto tom = Make<Tom>(
        TomParams{.bend = 1.5f, .bendTau = 0.04f, .tau = 0.16f, .noise = 0.35f, .length = 0.5f, .drive = 1.8f});
    // The decay and release are short because the ostinato plays a note every 0.1 s. The filter
    // opens 2.4 octaves, about 5.3 times the cutoff, then closes fast enough to give each note its
    // own pluck.
    auto bass = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Square,
                                        .detune = 7,
                                        .mix2 = 0.4f,
                                        .sub = 0.6f,
                                        .attack = 0.002f,
                                        .decay = 0.08f,
                                        .sustain = 0.4f,
                                        .release = 0.03f,
                                        .cutoff = 420,
                                        .q = 1.6f,
                                        .envAmt = 2.4f,
                                        .envTau = 0.04f,
                                        .keyTrack = 0.3f,
                                        .drive = 2.2f});
    // With sustain at 0 a note dies away by itself, even if its gate is held longer than the
    // decay.
    auto arp = Make<Synth>(SynthParams{.wave1 = Wave::Pulse25,
                                       .wave2 = Wave::Saw,
                                       .detune = 9,
                                       .mix2 = 0.4f,
                                       .attack = 0.001f,
                                       .decay = 0.1f,
                                       .sustain = 0.0f,
                                       .release = 0.08f,
                                       .cutoff = 1400,
                                       .q = 2.2f,
                                       .envAmt = 2.5f,
                                       .envTau = 0.04f});
    // A spread of 1 puts the outermost voices fully left and right, while the fourth of the seven
    // stays in the centre at the true pitch.
    auto stab = Make<Super>(SuperParams{.voices = 7,
                                        .detune = 28,
                                        .spread = 1.0f,
                                        .attack = 0.002f,
                                        .decay = 0.22f,
                                        .sustain = 0.1f,
                                        .release = 0.15f,
                                        .cutoff = 1800,
                                        .q = 1.0f,
                                        .envAmt = 2.0f,
                                        .envTau = 0.08f});
    // The 0.7 s attack takes up nearly half of a 1.6 s bar, and the 1 s release carries each chord
    // into the next, so changes blend instead of striking.
    auto pad = Make<Super>(SuperParams{.voices = 7,
                                       .detune = 18,
                                       .spread = 1.0f,
                                       .attack = 0.7f,
                                       .decay = 1.0f,
                                       .sustain = 0.9f,
                                       .release = 1.0f,
                                       .cutoff = 1300,
                                       .q = 0.9f,
                                       .keyTrack = 0.2f,
                                       .sub = 0.2f});
    // Vibrato starts at 0.15 s and is full at 0.45 s. A four-step note lasts 0.4 s and gets to
    // about 83% depth, so it is the longer notes that sing.
    auto lead = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Saw,
                                        .detune = 15,
                                        .mix2 = 0.5f,
                                        .attack = 0.004f,
                                        .decay = 0.3f,
                                        .sustain = 0.8f,
                                        .release = 0.15f,
                                        .cutoff = 2600,
                                        .q = 1.3f,
                                        .envAmt = 1.2f,
                                        .envTau = 0.08f,
                                        .keyTrack = 0.5f,
                                        .vibRate = 7.0f,
                                        .vibCents = 22,
                                        .vibDelay = 0.15f,
                                        .drive = 1.6f});
    auto choir = Make<Synth>(SynthParams{.wave1 = Wave::Pulse25,
                                         .wave2 = Wave::Saw,
                                         .detune = 16,
                                         .mix2 = 0.5f,
                                         .noise = 0.03f,
                                         .attack = 0.3f,
                                         .decay = 0.5f,
                                         .sustain = 0.85f,
                                         .release = 0.6f,
                                         .cutoff = 1200,
                                         .q = 2.8f,
                                         .envAmt = 0.3f,
                                         .envTau = 0.3f,
                                         .keyTrack = 0.3f,
                                         .vibRate = 4.5f,
                                         .vibCents = 18,
                                         .vibDelay = 0.3f});
    // With rise at 1 the noise grows from silence with the square of time, reaching a quarter of
    // its level halfway through the gate. The gate also sets the speed of the sweep.
    auto riser = Make<Noise>(NoiseParams{.fromHz = 300,
                                         .toHz = 9000,
                                         .q = 2.2f,
                                         .attack = 0.05f,
                                         .decay = 0.1f,
                                         .sustain = 1.0f,
                                         .release = 0.25f,
                                         .rise = 1.0f});

    // --- drums ---------------------------------------------------------------
    Part& k = song.AddPart("kick", kick, -10.0f);
    // One pattern is a bar of sixteen sixteenths. This covers bars 0 to 23.
    RepeatHits(k, "X...X...X...X...", 0, 24);
    RepeatHits(k, "X.........X.....", 24, 31); // half time
    // The repeat above stops after bar 30, leaving bar 31 free for this fill. Bar 55 is handled
    // the same way; extending a repeat would stack both patterns.
    AddHits(k, "X.........X.X.X.", 31 * 4);
    RepeatHits(k, "X...X...X...X..x", 32, 48);
    RepeatHits(k, "X...X...X...X...", 48, 55);
    AddHits(k, "X...X...X.X.XXXX", 55 * 4);
    // The ducking follows the kick, so editing its patterns also changes the pumping of the parts
    // that duck.
    song.DuckOn(k);

    Part& sn = song.AddPart("snare", snare, -8.0f, 0.0f, 0.3f);
    RepeatHits(sn, "....X.......X...", 8, 24);
    RepeatHits(sn, "........X.......", 24, 31);
    // Sixteen steps of 0.25 beats fill exactly one bar. The 60 is a pitch that the snare voice
    // does not read.
    AddHits(sn, "........X.xxXXXX", 31 * 4, 60, 0.25, 0.1f, 0.85f);
    RepeatHits(sn, "....X.......X...", 32, 55);
    AddHits(sn, "....X...xxxxXXXX", 55 * 4, 60, 0.25, 0.1f, 0.85f);
    // A pickup on the last four sixteenths of bar 7, ahead of the snare's entry at bar 8. It is
    // added after later hits, so a part's notes are not in time order.
    AddHits(sn, "............xxxx", 7 * 4, 60, 0.25, 0.1f, 0.6f);
    Part& cp = song.AddPart("clap", clap, -6.3f, 0.0f, 0.3f);
    // Doubles the snare's backbeat on steps 4 and 12, in sections C and G only, and stays out of
    // the fill in bar 55.
    RepeatHits(cp, "....X.......X...", 16, 24);
    RepeatHits(cp, "....X.......X...", 48, 55);

    Part& hh = song.AddPart("hats", hat, -6.0f, 0.25f, 0.05f).Feel(0.0f, 2.0f, 0.12f);
    RepeatHits(hh, "x.x.x.x.x.x.x.x.", 0, 8);
    RepeatHits(hh, "xgxgxgxgxgxgxgxg", 8, 24);
    RepeatHits(hh, "x...x...x...x...", 24, 32);
    RepeatHits(hh, "xxxxxxxxxxxxxxxx", 32, 40, 60, 0.85f);
    RepeatHits(hh, "xgxgxgxgxgxgxgxg", 40, 56);
    Part& oh = song.AddPart("openhat", openHat, -10.0f, -0.25f, 0.1f).Feel(0.0f, 2.0f, 0.1f);
    RepeatHits(oh, "..x...x...x...x.", 8, 24);
    RepeatHits(oh, "..x...x...x...x.", 40, 56);
    Part& cr = song.AddPart("crash", crash, -12.0f, -0.1f, 0.3f);
    // One crash on the first beat of each section. The 0.1 length has no effect on the sound: the
    // metal voice ignores the gate and rings for its own 2.6 s.
    for (int bar : {0, 8, 16, 24, 32, 40, 48}) cr.Add(bar * 4.0, 0.1, 60, bar == 0 ? 0.7f : 1.0f);
    Part& tm = song.AddPart("toms", tom, -9.0f, 0.1f, 0.25f);
    // Unlike the other drums here, the toms follow the written pitch. C3 comes to rest near 131 Hz
    // after starting around 196 Hz. Both fills take the last bar of a section.
    AddMelody(tm, "C3 . C3 . G2 . G2 . C3 C3 G2 G2 Eb2 Eb2 C2 C2", 15 * 4, 0.25, 0.85f);
    AddMelody(tm, "C3 C3 G2 G2 C3 C3 G2 G2 Eb2 Eb2 Eb2 Eb2 C2 C2 C2 C2", 47 * 4, 0.25, 0.9f);

    // --- bass: the octave ostinato that never lets go --------------------------
    Part& bs = song.AddPart("bass", bass, -4.4f, 0.0f, 0.0f, 0.0f, 0.45f);
    for (int s = 0; s < 7; ++s) {
        // Section D gets its own slower line after the loop.
        if (s == 3) continue;
        // Root and octave alternate on every sixteenth. The last argument climbs with the
        // sections, from 0.45 in A to 0.6 in F, then 0.65 in G.
        AddBass(bs, *sections[s], "1818181818181818", s * 32.0, s * 32.0 + 32, 36, 0.25, 0.85f,
                s == 6 ? 0.65f : 0.45f + 0.03f * s);
    }
    // Notes start on steps 0, 6 and 10. The first and last of these coincide with the half-time
    // kick.
    AddBass(bs, d, "1-----1---1-----", 96, 128, 36, 0.25, 0.85f, 0.4f, 0.95f);

    // --- harmony -------------------------------------------------------------
    Part& ar = song.AddPart("arp", arp, -6.0f, -0.3f, 0.15f, 0.3f, 0.3f).Feel(0.0f, 0.0f, 0.1f);
    // The figure uses indices 0 to 4, which is why five notes are asked for. Its eight sixteenths
    // last two beats, so it goes round twice in each bar.
    for (int s : {0, 2, 5, 6})
        AddArp(ar, *sections[s], "0 1 2 3 4 3 2 1", s * 32.0, s * 32.0 + 32, 67, 5, 0.25, 0.12f, 0.7f,
               s == 6 ? 0.6f : 0.45f);
    Part& st = song.AddPart("stabs", stab, -6.0f, 0.0f, 0.3f, 0.2f, 0.35f);
    // The hits fall on steps 0, 3, 6, 10 and 13, which pushes against the straight kick.
    AddChords(st, b, 60, 3, 0.8f, 0.5f, "X..x..x...X..x..", 0.25, 0.2f);
    AddChords(st, e, 60, 3, 0.85f, 0.6f, "X..x..x...X..x..", 0.25, 0.2f);
    AddChords(st, g, 60, 3, 0.85f, 0.65f, "X..x..x...X..x..", 0.25, 0.2f);
    Part& pd = song.AddPart("pad", pad, -15.0f, 0.0f, 0.4f, 0.0f, 0.35f);
    // Sections A and F have no pad, which leaves the arpeggio exposed there. D takes a lower last
    // value, in keeping with its heavier, darker middle.
    for (int s : {1, 2, 3, 4, 6}) AddChords(pd, *sections[s], 55, 4, 0.6f, s == 3 ? 0.35f : 0.5f);

    // --- leads ---------------------------------------------------------------
    const char* theme =
        "G5 - - - - - Ab5 - G5 - - - Eb5 - - - | C6 - - - - - Bb5 - Ab5 - - - G5 - - - |"
        "F5 - - - - - G5 - Ab5 - - - C6 - - - | B5 - - - - - - - D6 - - - B5 - - - |"
        "G5 - - - - - Ab5 - G5 - - - Eb5 - - - | F5 - - - - - Ab5 - Db6 - - - C6 - - - |"
        "D6 - - - - - F6 - - - Ab5 - - - B5 - | D6 - - - - - - - B5 - - - G5 - - - |";
    Part& ld = song.AddPart("lead", lead, -9.2f, 0.05f, 0.25f, 0.25f);
    // The theme has eight bars of sixteen steps, or 32 beats, so it fills a section exactly.
    // Adding or dropping a step would shift everything after it against the chords.
    AddMelody(ld, theme, 64, 0.25, 0.85f, 0.0f, 0.45f);
    AddMelody(ld, theme, 128, 0.25, 0.9f, 0.0f, 0.7f);
    // The same melody at the same time, twelve semitones lower and softer, which makes the octaves
    // of section E. The part therefore has to sound two notes at once.
    AddMelody(ld, theme, 128, 0.25, 0.55f, -12.0f, 0.5f);
    // The alarm: two notes a semitone apart, called out in section B.
    AddMelody(ld, "G5 - - - Ab5 - - - G5 - - - Ab5 - - - | G5 - - - - - - - - - - - - - - - |", 40, 0.25, 0.7f, 0.0f,
              0.4f, 0.9f);
    // The alarm's second call ends on B5 instead of G5. The chord there is G, so it closes on the
    // third, the leading note of C minor.
    AddMelody(ld, "G5 - - - Ab5 - - - G5 - - - Ab5 - - - | B5 - - - - - - - - - - - - - - - |", 56, 0.25, 0.75f, 0.0f,
              0.45f, 0.9f);
    // Phrases traded with the arpeggio.
    AddMelody(ld,
              "C6 - Bb5 - G5 - - - . . . . . . . . | . . . . . . . . Eb6 - D6 - C6 - - - |"
              "Ab5 - G5 - F5 - - - . . . . . . . . | . . . . . . . . G5 - F5 - D5 - - - |"
              "C6 - Bb5 - G5 - - - . . . . . . . . | . . . . . . . . Eb6 - D6 - C6 - - - |"
              "Db6 - C6 - Ab5 - - - . . . . . . . . | B5 - - - D6 - - - F6 - - - D6 - - - |",
              160, 0.25, 0.8f, 0.0f, 0.5f);
    // The third pass ends at beat 224, exactly where the loop does.
    AddMelody(ld, theme, 192, 0.25, 0.9f, 0.0f, 0.6f);

    // Each note belongs to the chord of its bar in section D. They last at least four sixteenths,
    // 0.4 s, so the 0.3 s attack has time to open.
    Part& chr = song.AddPart("choir", choir, -13.0f, -0.1f, 0.5f, 0.2f);
    AddMelody(chr,
              "C5 - - - - - - - - - - - - - - - | Eb5 - - - - - - - - - - - - - - - |"
              "F5 - - - - - - - - - - - Ab5 - - - | G5 - - - - - - - - - - - B4 - - - |"
              "C5 - - - - - - - - - - - - - - - | Eb5 - - - - - - - - - - - C5 - - - |"
              "Db5 - - - - - - - - - - - F5 - - - | D5 - - - - - - - - - - - - - - - |",
              96, 0.25, 0.75f);

    Part& rs = song.AddPart("riser", riser, -13.0f, 0.0f, 0.4f);
    // Start plus length lands on a section change: 112 + 16 is beat 128, where E begins. The other
    // two reach beat 224, the loop point, and beat 32, where B begins. Move a section and its
    // riser must move too.
    rs.Add(28 * 4.0, 16.0, 60, 0.9f);
    rs.Add(54 * 4.0, 8.0, 60, 0.7f);
    rs.Add(6 * 4.0, 8.0, 60, 0.5f);
    return song;
}

} // namespace assetgen::music
