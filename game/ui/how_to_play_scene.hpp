// The how-to-play pages: the controls and polarity, then the score, the
// chain and the difficulties (Right / Left turn the page), until Escape is
// pressed, over the menu music, which plays on in both directions. With
// rebound keys or a pad plugged in, the first page shows the keys (and pad
// buttons) in force instead of the designed ones.
#pragma once

#include <memory>

#include "engine/app/scene.hpp"
#include "game/ui/picture_sequence.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBackgroundBatch;
class DYTextBatch;

// Escape latched as the skip key; Right / Left (and Space / Enter, onward)
// turn the page.
class DYPageInputHandler : public DYSkipInputHandler {
public:
    using DYSkipInputHandler::DYSkipInputHandler;
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;
    int turn = 0; // pages asked for since the last frame
};

class DYHowToPlayScene : public VOREN::VNScene {
public:
    void Load() override;
    void Update(float dt) override;
    void Unload() override; // the menu unload: the music plays on
    // Losing the focus pauses every sound; regaining it resumes them.
    void OnWindowFocus(int focused);

    // Whether the page shows the bindings in force rather than its own keys.
    static bool ShowsBindings();

    std::shared_ptr<DYBackgroundBatch> pictureBatch;
    std::shared_ptr<DYTextBatch> text;
    DYBackground picture;
    // Escape alone leaves; F still toggles fullscreen.
    std::shared_ptr<DYPageInputHandler> escapeInputHandler;
    static constexpr int kPageCount = 2;
    int page = 0;

private:
    void DrawBindings();
};

} // namespace DY
