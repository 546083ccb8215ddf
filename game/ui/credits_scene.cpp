// The credits sequence.
#include "game/ui/credits_scene.hpp"

#include <initializer_list>

#include "engine/app/window.hpp"

namespace DY {
namespace {

DYActionState Actions(std::initializer_list<DYAction> list) {
    DYActionState state;
    for (const DYAction a : list) state.Set(a);
    return state;
}

} // namespace

DYPictureSequenceValues DYCreditsScene::SequenceValues() {
    return {
        {"resources/Credits-01.png", "resources/Credits-02.png", "resources/Credits-03.png", "resources/Credits-04.png",
         "resources/Credits-05.png", "resources/Credits-06.png", "resources/Credits-07.png"},
        3.0f,
        {GLFW_KEY_ESCAPE},
        {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_RIGHT},
        Actions({DYAction::Back}),
    };
}

DYCreditsScene::DYCreditsScene() : DYPictureSequenceScene(SequenceValues()) {}

void DYCreditsScene::Load() {
    VOREN::VNWindow::SetWindowFocusPtr(this);
    LoadPictures();
}

} // namespace DY
