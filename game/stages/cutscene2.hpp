// DYCutscene2: the wreck. The wrecked ship lies between two foreground
// layers, flickering between its polarities at random (seeded) moments; the
// screen comes back from white, and after five seconds fades to black with
// a picture announcing that the story continues, which fades again before
// the credits. Only pausing is left to the player.
#pragma once

#include "game/stages/play_scene.hpp"

namespace DY {

class DYCutscene2 : public DYPlayScene {
public:
    DYCutscene2();

    void Load() override;
    void Init() override;
    void Update(float dt) override;
    // The common unload, then the camera back to its resting view.
    void Unload() override;

    // Seconds after the screen has come back from white.
    static constexpr float kToBlack = 5.0f;
    static constexpr float kPictureFades = 10.0f;

    DYUIDialog bottomBar;
    DYUIDialog topBar;
    DYUIDialog whiteFlash;
    DYUIDialog toBeContinued;
    DYUIDialog blackOverlay;
    DYUIDialog foregroundFront;
    DYUIDialog foregroundBack;
    bool started = false;
    float time = 0.0f;
    float flickerTimer = 0.0f;

    // Depths: the back foreground, then the wreck, then everything else at 0.
    static constexpr float kForegroundBackDepth = -0.02f;
    static constexpr float kWreckDepth = -0.01f;
    // The ground and the wreck stand clear of the bottom bar (its top edge
    // is at -0.75): the wreck's quad reaches 0.125 below its centre.
    static constexpr float kForegroundY = 0.37f;
    static constexpr VOREN::vec2 kWreckPosition{0.0f, -0.55f};

    // The three batches after the fourteen shared ones.
    static constexpr DYBatchSlot kForegroundFrontBatch{14};
    static constexpr DYBatchSlot kForegroundBackBatch{15};
    static constexpr DYBatchSlot kToBeContinuedBatch{16};
};

} // namespace DY
