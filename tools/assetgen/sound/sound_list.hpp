// Every sound file the game loads, with what it is for. The generator makes
// exactly these files and the content test checks exactly these, so the two
// can never disagree. Paths are relative to the resources folder; the game
// names them with a leading "resources/".
#pragma once
#include <string_view>

namespace assetgen::sounds {

enum class Kind { Effect, Music };

struct SoundFile {
    std::string_view path;
    Kind kind;
    std::string_view use;
    // Music only: the loop is exactly `bars` bars of 4/4 at `bpm`, so the beat
    // carries straight on when it comes round.
    double bpm = 0.0;
    int bars = 0;
};

inline constexpr SoundFile kSoundFiles[] = {
    // Player
    {"Audio/SFX/Health warning.wav", Kind::Effect, "alarm: an enemy bullet leaves the player at 20 health"},
    {"Audio/SFX/SCI-FI-WHOOSH_GEN-HDF-20841.wav", Kind::Effect, "the player is hit by an enemy bullet"},
    {"Audio/SFX/SCI-FI-POWER-UP_GEN-HDF-20770.wav", Kind::Effect, "a power-up is picked up"},
    {"Audio/SFX/SciFiBeep CTE02_34.2.wav", Kind::Effect, "the player switches polarity"},
    // Enemies and power-ups
    {"Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20663.wav", Kind::Effect, "an enemy (or the boss) dies"},
    {"Audio/SFX/PINBALL-MACHINE_GEN-HDF-19173.wav", Kind::Effect, "a player bullet hits an enemy"},
    {"Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20664.wav", Kind::Effect, "a homing missile hits an enemy"},
    {"Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20660.wav", Kind::Effect,
     "a power-up drops; the boss blows up in the cutscene"},
    // Menus
    {"Audio/SFX/SCI-FI-HIT_GEN-HDF-20685.wav", Kind::Effect, "a menu button is activated"},
    {"Audio/SFX/COMPUTER-LAPTOP_GEN-HDF-08250.wav", Kind::Effect, "the menu cursor moves"},
    // Music, all looping
    {"Audio/BGM/Menu.ogg", Kind::Music, "main menu and the menu screens it opens", 100, 32},
    {"Audio/BGM/LATIN FUTURA - NewAge MSCNEW1_57.ogg", Kind::Music, "stage 1", 108, 40},
    {"Audio/BGM/KEEPING UP - DanceTechno MSCDNT1_33.ogg", Kind::Music, "stage 2", 126, 48},
    {"Audio/BGM/SUMO ROMP - DanceTechno MSCDNT2_41.ogg", Kind::Music, "stage 3", 140, 56},
    {"Audio/BGM/SOLE GROOVE - DanceTechno MSCDNT2_45.ogg", Kind::Music, "the boss fight", 150, 56},
    {"Audio/BGM/SCI-FI-SPACE-STATION_GEN-HDF-20810.ogg", Kind::Music, "the lose screen", 70, 24},
};

// Limits the generator works to and the content test holds it to.
inline constexpr double kEffectPeakDbfs = -1.0; // effects stay below this
inline constexpr double kEffectMaxSeconds = 3.0;
inline constexpr double kMusicMinSeconds = 60.0;
inline constexpr double kMusicMaxSeconds = 120.0;
inline constexpr int kSampleRate = 44100;

} // namespace assetgen::sounds
