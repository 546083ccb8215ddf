// The splash sequence.
#include "game/ui/splash_scene.hpp"

#include <initializer_list>

#include "engine/app/gamepad.hpp"
#include "engine/app/window.hpp"
#include "game/flow/scene_flow.hpp"

namespace DY {
namespace {

// Runs the opening picture sequence and then passes control to the scene flow. The base class
// plays the sequence from the pictures, timing and skip inputs given to its constructor, and
// Finish is the hook that leads onward.
DYActionState Actions(std::initializer_list<DYAction> list) {
    DYActionState state;
    for (const DYAction a : list) state.Set(a);
    return state;
}

} // namespace

DYPictureSequenceValues DYSplashScene::SequenceValues() {
    return {
        {"resources/Splash_Corvane_Logo.png", "resources/Splash_fmod_Logo.png", "resources/Splash_Team_Logo.png"},
        5.0f,
        {GLFW_KEY_ESCAPE, GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT},
        Actions({DYAction::Confirm, DYAction::Back}),
    };
}

// SequenceValues is static because it runs while the base's arguments are being built, before this
// object's own members exist.
DYSplashScene::DYSplashScene() : DYPictureSequenceScene(SequenceValues()) {}

void DYSplashScene::Finish() { SceneFlow::AfterSplash(); }

void DYSplashScene::Load() {
    VOREN::VNWindow::SetWindowFocusPtr(this);
    LoadSettings(settings);
    // Pads GLFW's own database does not know, added by the player.
    VOREN::LoadGamepadMappings(kGamepadMappingsFile);
    LoadPictures();
}

} // namespace DY
