// Stage 2: driving dance-techno at 126 BPM in E minor, 48 bars (91.4 s).
// Four on the floor, a rolling off-beat bass pumped by the kick, claps,
// chord stabs and a riff lead; an acid line takes over in section E.
//   A  bars  0-7   kick, rolling bass, hats and a plucked arpeggio
//   B  bars  8-15  claps and stabs join, the lead plays its riff
//   C  bars 16-23  breakdown: pads and a slow tune, then a snare-roll build
//   D  bars 24-31  the drop: everything, the lead sings the main tune
//   E  bars 32-39  acid section, the filter opening bar by bar
//   F  bars 40-47  stripped back to drums and bass, a fill leads round
#include "sound/instruments.hpp"
#include "sound/music.hpp"
#include "sound/pattern.hpp"

namespace assetgen::music {

using namespace synth;

// Builds the whole track as data: tempo and effects first, then one chord progression per
// eight-bar section, then the instruments, and last the parts that place notes for them. Positions
// are counted in beats from the start of the song, so bar n begins at beat n * 4 and section s at
// beat s * 32. The chord helpers read a progression to choose pitches, while the drum and melody
// helpers take their pitch from a key number or a note name. Each part is filled before the next
// AddPart call, so no part reference is used after a later part has been added.
Song StageTwo() {
    Song song;
    song.bpm = 126;
    song.bars = 48;
    song.reverb = {.room = 0.7f, .damp = 0.5f, .width = 1.0f, .predelay = 0.015f, .lowCut = 350.0f, .level = 0.6f};
    // The echo time is given in beats, so it follows the tempo: 0.75 beats is three sixteenths,
    // about 0.357 s at 126 BPM. Echoes of a note on the beat therefore land between the kicks.
    song.delay = {.beats = 0.75, .feedback = 0.35f, .tone = 4000.0f, .level = 0.8f};
    song.duckRelease = 0.5;

    // Eight chords fill the 32 beats up to the next progression's start, which gives each chord
    // one bar. The second argument is the absolute beat of the first chord and has to agree with
    // the section's place in the song.
    const Progression a = Prog("Em Em C D Em Em C D", 0);
    const Progression b = Prog("Em C G D Em C G D", 32);
    // The last two bars hold the tension before the drop: the suspended chord contains E, which
    // falls to D# in the plain B7. The breakdown tune makes the same move, E5 in bar 22 and D#5 in
    // bar 23, so change chords and tune together.
    const Progression c = Prog("C D Em Em C D B7sus4 B7", 64);
    const Progression d = Prog("Em C G D Em C G D", 96);
    const Progression e = Prog("Am C Em D Am C Em B7", 128);
    const Progression f = Prog("Em Em C D Em Em C D", 160);
    // The index doubles as the section's position: sections[s] has to start at beat s * 32,
    // because the loops below compute their ranges from s alone. The pointers refer to locals and
    // are good only inside this function.
    const Progression* sections[6] = {&a, &b, &c, &d, &e, &f};

    // The length stays just under one beat (60 / 126 = 0.476 s), so a kick has died away before
    // the next one in the four-on-the-floor pattern. Only the half-beat pairs in the fill bars
    // overlap.
    auto kick = Make<Kick>(KickParams{.startHz = 160,
                                      .endHz = 48,
                                      .pitchTau = 0.028f,
                                      .decay = 0.25f,
                                      .length = 0.45f,
                                      .click = 0.35f,
                                      .drive = 2.2f});
    auto clap = Make<Clap>(ClapParams{.hz = 1200, .q = 1.3f, .tail = 0.1f, .length = 0.4f});
    auto snare = Make<Snare>(SnareParams{.toneHz = 200,
                                         .toneTau = 0.05f,
                                         .noiseTau = 0.1f,
                                         .noiseHp = 1500,
                                         .noiseLp = 9000,
                                         .tone = 0.4f,
                                         .noise = 0.8f,
                                         .length = 0.3f,
                                         .drive = 1.5f});
    auto hat = Make<Metal>(MetalParams{.tau = 0.018f, .length = 0.1f, .hp = 8500, .metal = 0.6f, .noise = 0.5f});
    auto openHat = Make<Metal>(MetalParams{.tau = 0.09f, .length = 0.3f, .hp = 7500, .metal = 0.6f, .noise = 0.5f});
    auto crash = Make<Metal>(MetalParams{.tau = 0.8f, .length = 2.8f, .hp = 5000, .metal = 0.4f, .noise = 0.7f});
    auto perc = Make<Tom>(
        TomParams{.bend = 1.3f, .bendTau = 0.015f, .tau = 0.06f, .noise = 0.2f, .length = 0.25f, .drive = 1.5f});
    auto bass = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Square,
                                        .detune = 6,
                                        .mix2 = 0.4f,
                                        .sub = 0.7f,
                                        .attack = 0.002f,
                                        .decay = 0.12f,
                                        .sustain = 0.3f,
                                        .release = 0.05f,
                                        .cutoff = 320,
                                        .q = 1.2f,
                                        .envAmt = 2.5f,
                                        .envTau = 0.05f,
                                        .keyTrack = 0.3f,
                                        .drive = 1.5f});
    auto pluck = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                         .wave2 = Wave::Pulse25,
                                         .detune = 10,
                                         .mix2 = 0.5f,
                                         .attack = 0.001f,
                                         .decay = 0.15f,
                                         .sustain = 0.0f,
                                         .release = 0.1f,
                                         .cutoff = 900,
                                         .q = 2.0f,
                                         .envAmt = 3.0f,
                                         .envTau = 0.05f});
    auto stab = Make<Super>(SuperParams{.voices = 5,
                                        .detune = 20,
                                        .spread = 0.9f,
                                        .attack = 0.002f,
                                        .decay = 0.18f,
                                        .sustain = 0.0f,
                                        .release = 0.12f,
                                        .cutoff = 1200,
                                        .q = 1.1f,
                                        .envAmt = 2.5f,
                                        .envTau = 0.06f});
    auto pad = Make<Super>(SuperParams{.voices = 7,
                                       .detune = 22,
                                       .spread = 1.0f,
                                       .attack = 1.2f,
                                       .decay = 1.0f,
                                       .sustain = 0.9f,
                                       .release = 1.5f,
                                       .cutoff = 2200,
                                       .q = 0.7f,
                                       .keyTrack = 0.2f});
    auto lead = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Saw,
                                        .detune = 12,
                                        .mix2 = 0.5f,
                                        .attack = 0.005f,
                                        .decay = 0.3f,
                                        .sustain = 0.7f,
                                        .release = 0.2f,
                                        .cutoff = 2000,
                                        .q = 1.2f,
                                        .envAmt = 1.5f,
                                        .envTau = 0.1f,
                                        .keyTrack = 0.5f,
                                        .vibRate = 6.0f,
                                        .vibCents = 12,
                                        .vibDelay = 0.2f});
    // With mix2 at zero the second oscillator adds nothing, leaving a single saw. The q of 5.0 is
    // twice that of the riser, the next highest here, so the filter's movement is heard as the
    // tune itself. The brightRange setting goes with the per-note brightness written further down.
    auto acid = Make<Synth>(SynthParams{.wave1 = Wave::Saw,
                                        .wave2 = Wave::Saw,
                                        .detune = 0,
                                        .mix2 = 0.0f,
                                        .attack = 0.002f,
                                        .decay = 0.2f,
                                        .sustain = 0.4f,
                                        .release = 0.04f,
                                        .cutoff = 350,
                                        .q = 5.0f,
                                        .envAmt = 3.2f,
                                        .envTau = 0.07f,
                                        .keyTrack = 0.4f,
                                        .brightRange = 3.0f,
                                        .drive = 2.2f});
    auto riser = Make<Noise>(NoiseParams{.fromHz = 400,
                                         .toHz = 9000,
                                         .q = 2.5f,
                                         .attack = 0.05f,
                                         .decay = 0.1f,
                                         .sustain = 1.0f,
                                         .release = 0.2f,
                                         .rise = 1.0f});

    // --- drums ---------------------------------------------------------------
    Part& k = song.AddPart("kick", kick, -8.5f);
    // The two numbers are bars, first included and last excluded. Sixteen characters make a bar of
    // sixteenths. Bars 16 to 19 are left without a kick for the breakdown, and bars 23 and 47 are
    // left out of the repeats so that their own fills do not double the regular hits.
    RepeatHits(k, "X...X...X...X...", 0, 16);
    RepeatHits(k, "X...X...X...X...", 20, 23);
    AddHits(k, "X...X...X...X.X.", 23 * 4); // the last bar before the drop only
    RepeatHits(k, "X...X...X...X...", 24, 47);
    AddHits(k, "X...X...X.X.X...", 47 * 4);
    // The kick's hits set the pumping of the other parts, so this follows the last kick pattern.
    // Where the kick rests, as in bars 16 to 19, there is no hit to duck on.
    song.DuckOn(k);

    Part& cp = song.AddPart("clap", clap, -4.0f, 0.0f, 0.3f);
    RepeatHits(cp, "....X.......X...", 8, 16);
    RepeatHits(cp, "....X.......X...", 24, 40);
    RepeatHits(cp, "....X.......X..x", 44, 48);

    Part& sn = song.AddPart("snare roll", snare, -9.0f, 0.0f, 0.25f);
    // Both roll patterns are 32 characters, two bars each, and run from beat 80 to the drop at
    // beat 96. The density doubles as it goes: one hit a beat in bars 20 and 21, two a beat in bar
    // 22, four a beat in bar 23, while the last argument rises from 0.5 to 0.8.
    AddHits(sn, "x...x...x...x...x...x...x...x...", 20 * 4, 60, 0.25, 0.1f, 0.5f);
    AddHits(sn, "x.x.x.x.x.x.x.x.xxxxxxxxxxxxXXXX", 22 * 4, 60, 0.25, 0.1f, 0.8f);
    AddHits(sn, "............x.xx", 15 * 4, 60, 0.25, 0.1f, 0.7f);
    AddHits(sn, "........x.x.xxxx", 47 * 4, 60, 0.25, 0.1f, 0.8f);

    Part& hh = song.AddPart("hats", hat, -5.0f, 0.2f, 0.05f).Feel(0.0f, 2.0f, 0.15f);
    RepeatHits(hh, "xgxgxgxgxgxgxgxg", 0, 16);
    RepeatHits(hh, "xgxgxgxgxgxgxgxg", 24, 48);
    Part& oh = song.AddPart("openhat", openHat, -10.0f, -0.2f, 0.1f).Feel(0.0f, 2.0f, 0.1f);
    // Steps 2, 6, 10 and 14 are the off-beats, halfway between kicks. The pattern waits until bar
    // 4 so the intro grows, and it stops at bar 44, just where the claps return.
    RepeatHits(oh, "..x...x...x...x.", 4, 16);
    RepeatHits(oh, "..x...x...x...x.", 24, 44);
    Part& pc = song.AddPart("perc", perc, -16.0f, 0.5f, 0.25f, 0.3f).Feel(0.0f, 3.0f, 0.2f);
    // Steps 3, 6, 11 and 13 avoid 0, 4, 8 and 12, so the percussion fills gaps and does not sit on
    // top of a kick.
    RepeatHits(pc, "...x..x....x.x..", 8, 16, 76);
    RepeatHits(pc, "...x..x....x.x..", 32, 44, 76);
    Part& cr = song.AddPart("crash", crash, -11.0f, -0.1f, 0.3f);
    for (int bar : {0, 8, 24, 32}) cr.Add(bar * 4.0, 0.1, 60, bar == 0 ? 0.7f : 1.0f);

    // --- bass ----------------------------------------------------------------
    // Three sixteenths after every kick: the roll that gives the track its drive.
    Part& bs = song.AddPart("bass", bass, -2.0f, 0.0f, 0.0f, 0.0f, 0.55f);
    // Section C is skipped because its bass is written separately below; without the skip the roll
    // would sound on top of the long notes. The rests at steps 0, 4, 8 and 12 are the kick's
    // places and keep the low end clear for it. The drop, s == 3, gets the brighter setting.
    for (int s = 0; s < 6; ++s) {
        if (s == 2) continue;
        AddBass(bs, *sections[s], ".111.111.111.181", s * 32.0, s * 32.0 + 32, 40, 0.25, 0.85f, s == 3 ? 0.6f : 0.45f);
    }
    // One note is held through each of bars 16 to 19, with 0.98 in place of the default so that
    // the notes nearly join. From beat 80 the roll returns with the kick, still softer and duller
    // than in the other sections.
    AddBass(bs, c, "1---------------", 64, 80, 40, 0.25, 0.6f, 0.2f, 0.98f);
    AddBass(bs, c, ".111.111.111.111", 80, 96, 40, 0.25, 0.7f, 0.35f);

    // --- harmony -------------------------------------------------------------
    Part& pl = song.AddPart("pluck", pluck, -6.0f, -0.3f, 0.15f, 0.35f, 0.3f).Feel(0.0f, 0.0f, 0.1f);
    // The arpeggio stays out of C, where the slow tune needs room, and out of E, where the acid
    // line has the sixteenths. Its eight steps last two beats, so the figure runs twice over each
    // chord.
    for (int s : {0, 1, 3, 5})
        AddArp(pl, *sections[s], "0 2 1 3 2 0 3 1", s * 32.0, s * 32.0 + 32, 64, 4, 0.25, 0.15f, 0.7f,
               s == 3 ? 0.6f : 0.45f);

    Part& st = song.AddPart("stabs", stab, -4.0f, 0.0f, 0.3f, 0.25f, 0.35f);
    // The first three stabs fall on off-beats and the fourth at step 13, one sixteenth after the
    // last kick of the bar, which breaks the even pattern.
    for (int s : {1, 3})
        AddChords(st, *sections[s], 59, 4, 0.8f, s == 3 ? 0.65f : 0.5f, "..x...x...x..x..", 0.25, 0.15f);

    Part& pd = song.AddPart("pad", pad, -11.3f, 0.0f, 0.4f, 0.0f, 0.4f);
    // No range is passed here, so the pads cover just the bars of the progression they are given.
    // They step back as the song fills up: 0.75 in the breakdown, 0.55 under the drop, then 0.45
    // with three voices in place of four beneath the acid line.
    AddChords(pd, c, 55, 4, 0.75f, 0.4f);
    AddChords(pd, d, 55, 4, 0.55f, 0.6f);
    AddChords(pd, e, 55, 3, 0.45f, 0.35f);

    // --- leads ---------------------------------------------------------------
    Part& ld = song.AddPart("lead", lead, -6.0f, 0.05f, 0.25f, 0.3f);
    // Each token is a sixteenth: a name starts a note, a dash holds it and a dot rests. The first
    // bar starts notes at steps 0, 3, 6, 9, 12 and 14, threes against the kick's fours, and every
    // bar must still add up to 16. Adjacent literals join with nothing between them, so the bar
    // mark is all that separates A5's dash from the D5 after it.
    const char* riff =
        "E5 . . E5 . . G5 . . E5 . . B5 - A5 - | G5 . . G5 . . E5 . . C5 . . E5 - - - |"
        "D5 . . D5 . . G5 . . D5 . . B5 - A5 - | F#5 . . F#5 . . D5 . . A4 . . D5 - - - |";
    // The riff lasts 16 beats and follows Em C G D, which section B plays twice, so the same text
    // fits at beats 32 and 48. The second pass is slightly louder and brighter.
    AddMelody(ld, riff, 32, 0.25, 0.8f, 0.0f, 0.45f, 0.7f);
    AddMelody(ld, riff, 48, 0.25, 0.85f, 0.0f, 0.55f, 0.7f);
    // The breakdown tune, long and slow over the pads.
    AddMelody(ld,
              "E5 - - - - - - - G5 - - - - - - - | F#5 - - - - - - - A5 - - - - - - - |"
              "B5 - - - - - - - - - - - - - - - | . . . . G5 - A5 - B5 - - - E5 - - - |"
              "C6 - - - - - - - B5 - - - - - - - | A5 - - - - - - - F#5 - - - - - - - |"
              "E5 - - - - - - - F#5 - - - - - - - | D#5 - - - - - - - F#5 - - - B5 - - - |",
              64, 0.25, 0.7f, 0.0f, 0.3f);
    // The drop's main tune.
    AddMelody(ld,
              "B5 - - - - - A5 - G5 - - - E5 - - - | G5 - - - - - - - E5 - G5 - A5 - - - |"
              "B5 - - - - - D6 - - - B5 - A5 - G5 - | A5 - - - - - - - F#5 - - - D5 - - - |"
              "B5 - - - - - A5 - G5 - - - E5 - - - | G5 - - - - - - - E5 - G5 - C6 - - - |"
              "B5 - - - - - G5 - - - D6 - B5 - - - | A5 - - - - - F#5 - - - - - E5 - - - |",
              96, 0.25, 0.9f, 0.0f, 0.65f);
    // Fragments of the riff over the stripped-back end.
    AddMelody(ld, "E5 . . E5 . . G5 . . E5 . . B5 - A5 - | G5 . . G5 . . E5 - - - - - - - - - |", 176, 0.25, 0.6f, 0.0f,
              0.35f, 0.7f);

    // The acid line: one bar's pattern, the filter opening across the section.
    Part& ac = song.AddPart("acid", acid, -8.0f, -0.1f, 0.15f, 0.3f, 0.4f);
    AddBass(ac, e, "1.18.1b.8.1.5.88", 128, 160, 40, 0.25, 0.85f, 0.2f, 0.6f);
    // This replaces the brightness AddBass was given with a ramp over the section: 0.15 at beat
    // 128, 0.525 at beat 144 and about 0.89 for the last note at beat 159.75. The comparison with
    // 0.5 can be exact because quarter beats have exact binary values; a step such as a third, or
    // beats shifted beforehand, would miss the accents.
    for (Note& n : ac.notes) {
        const float t = static_cast<float>((n.beat - 128.0) / 32.0);
        n.bright = 0.15f + 0.75f * t;
        if (std::fmod(n.beat, 1.0) == 0.5) n.vel = 1.0f; // accents on the off-beats
    }

    Part& rs = song.AddPart("riser", riser, -16.0f, 0.0f, 0.35f);
    // Each riser is timed to end on a boundary: 80 + 16 is the drop at beat 96, 24 + 8 is section
    // B at 32, and 184 + 8 is the end of the song at 192. Moving a section means moving both its
    // start and its length to match.
    rs.Add(20 * 4.0, 16.0, 60, 0.9f);
    rs.Add(6 * 4.0, 8.0, 60, 0.5f);
    rs.Add(46 * 4.0, 8.0, 60, 0.6f);
    return song;
}

} // namespace assetgen::music
