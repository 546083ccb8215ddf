// Placeholder first scene: the frame loop's clear is all there is to see.
#include "game/ui/splash_scene.hpp"

namespace DY {

void DYSplashScene::Load() {}

void DYSplashScene::Update(float) {}

} // namespace DY
