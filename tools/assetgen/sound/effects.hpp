// The game's sound effects, each synthesised from scratch. They come out raw:
// the caller removes DC, fades both ends and sets the peak level.
#pragma once
#include "sound/dsp.hpp"

namespace assetgen::sfx {

synth::Mono HealthWarning();  // three falling alarm tones
synth::Mono PlayerHit();      // crunch and whoosh of a bullet hitting the ship
synth::Mono PowerUpPickup();  // rising sparkle arpeggio
synth::Mono PolaritySwitch(); // short two-step blip
synth::Mono EnemyExplosion(); // tight crack and boom
synth::Mono BulletHit();      // pinball-like metallic tick
synth::Mono MissileHit();     // bright blast with a metallic ring
synth::Mono BigExplosion();   // deep, long boom
synth::Mono MenuActivate();   // thump and chime
synth::Mono MenuMove();       // tiny digital tick

} // namespace assetgen::sfx
