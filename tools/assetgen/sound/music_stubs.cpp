/*
 * Gives all five of these songs whatever the menu theme function returns.
 */
#include "sound/music.hpp"
namespace assetgen::music {
synth::Song StageOne() { return MenuTheme(); }
synth::Song StageTwo() { return MenuTheme(); }
synth::Song StageThree() { return MenuTheme(); }
synth::Song BossFight() { return MenuTheme(); }
synth::Song LoseScreen() { return MenuTheme(); }
}
