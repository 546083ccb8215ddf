// The credits sequence.
#include "game/ui/credits_scene.hpp"

#include "engine/app/window.hpp"

namespace DY {

DYPictureSequenceValues DYCreditsScene::SequenceValues() {
    return {
        {"resources/Credits-01.png", "resources/Credits-02.png", "resources/Credits-03.png", "resources/Credits-04.png",
         "resources/Credits-05.png", "resources/Credits-06.png", "resources/Credits-07.png"},
        3.0f,
        {GLFW_KEY_ESCAPE},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT},
    };
}

DYCreditsScene::DYCreditsScene() : DYPictureSequenceScene(SequenceValues()) {}

void DYCreditsScene::Load() {
    VOREN::VNWindow::SetWindowFocusPtr(this);
    LoadPictures();
}

} // namespace DY
