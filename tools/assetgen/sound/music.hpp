// The six music loops, each composed in its own file as a Song.
#pragma once
#include "sound/song.hpp"

namespace assetgen::music {

synth::Song MenuTheme();  // dreamy synthwave, 100 BPM, A minor
synth::Song StageOne();   // light latin new-age groove, 108 BPM, D dorian
synth::Song StageTwo();   // driving dance-techno, 126 BPM, E minor
synth::Song StageThree(); // heavy, taiko-driven techno, 140 BPM, F# minor
synth::Song BossFight();  // relentless, dark, 150 BPM, C harmonic minor
synth::Song LoseScreen(); // calm space-station ambience, 70 BPM

} // namespace assetgen::music
