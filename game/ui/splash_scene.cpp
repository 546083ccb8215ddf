// The splash sequence.
#include "game/ui/splash_scene.hpp"

#include "engine/app/window.hpp"

namespace DY {

DYPictureSequenceValues DYSplashScene::SequenceValues() {
    return {
        {"resources/Splash_Corvane_Logo.png", "resources/Splash_fmod_Logo.png", "resources/Splash_Team_Logo.png"},
        5.0f,
        {GLFW_KEY_ESCAPE, GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT},
    };
}

DYSplashScene::DYSplashScene() : DYPictureSequenceScene(SequenceValues()) {}

void DYSplashScene::Load() {
    VOREN::VNWindow::SetWindowFocusPtr(this);
    LoadSettings(settings);
    LoadPictures();
}

} // namespace DY
