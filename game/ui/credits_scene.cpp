// The credits sequence.
#include "game/ui/credits_scene.hpp"

#include <initializer_list>

#include "engine/app/window.hpp"
#include "game/batches/text_batch.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/ui/scene_batches.hpp"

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

void DYCreditsScene::Finish() { SceneFlow::AfterCredits(); }

void DYCreditsScene::Load() {
    VOREN::VNWindow::SetWindowFocusPtr(this);
    LoadPictures();
    textBatch = AddSceneRenderBatch<DYTextBatch>();
}

void DYCreditsScene::Init() {
    DYPictureSequenceScene::Init();
    DYRun& run = ThisRun();
    showEnding = run.creditsEnding;
    run.creditsEnding = false;
    time = 0.0f;
    if (!showEnding) return;
    ending.Begin();
    if (ending.Entering()) VOREN::inputHandler = ending.handler;
}

void DYCreditsScene::Update(float dt) {
    time += dt;
    // A slow frame runs several updates before it draws: only the last one's text stays.
    if (textBatch) textBatch->Clear();
    if (showEnding && ending.Entering()) {
        // The pages wait on the first one until the initials are in: below
        // its "Thank you for playing" line.
        Picture(0).FadeIn(dt);
        ending.entry.Draw(textBatch.get(), VOREN::vec2(0.0f, -0.64f), time);
        ending.Draw(textBatch.get(), VOREN::vec2(0.0f, -0.86f), time);
        return;
    }
    if (ending.Confirmed()) {
        ending.Update();
        VOREN::inputHandler = skipInputHandler;
    }
    if (showEnding) ending.Draw(textBatch.get(), VOREN::vec2(0.0f, -0.86f), time);
    DYPictureSequenceScene::Update(dt);
}

} // namespace DY
