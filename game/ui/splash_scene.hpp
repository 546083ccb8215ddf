// The first scene of the program.
//
// Placeholder until the splash sequence is built: it shows nothing but the
// cleared frame, so the program has a scene to run. Not the splash.
#pragma once

#include "engine/app/scene.hpp"

namespace DY {

class DYSplashScene : public VOREN::VNScene {
public:
    void Load() override;
    void Update(float dt) override;
};

} // namespace DY
