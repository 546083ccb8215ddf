// The how-to-play page: one still picture until Escape is pressed, over the
// menu music, which plays on in both directions.
#pragma once

#include <memory>

#include "engine/app/scene.hpp"
#include "game/ui/picture_sequence.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBackgroundBatch;

class DYHowToPlayScene : public VOREN::VNScene {
public:
    void Load() override;
    void Update(float dt) override;
    void Unload() override; // the menu unload: the music plays on
    // Losing the focus pauses every sound; regaining it resumes them.
    void OnWindowFocus(int focused);

    std::shared_ptr<DYBackgroundBatch> pictureBatch;
    DYBackground picture;
    // Escape alone leaves; F still toggles fullscreen.
    std::shared_ptr<DYSkipInputHandler> escapeInputHandler;
};

} // namespace DY
