// The picture sequence of the splash and the credits.
#include "game/ui/picture_sequence.hpp"

#include <algorithm>

#include "engine/app/clock.hpp"
#include "engine/app/scene_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/gameplay/action_input.hpp"
#include "game/ui/scene_batches.hpp"

using namespace VOREN;

namespace DY {
namespace {

bool Listed(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// One common bit is enough: 0b0110 against 0b0100 matches, while an empty set matches nothing.
bool Shared(DYActionState a, DYActionState b) { return (a.bits & b.bits) != 0; }

} // namespace

void DYSkipInputHandler::OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    VNDefaultInputHandler::OnKey(window, key, scancode, action, mods);
    // Only GLFW_PRESS latches, so key repeats and releases do not count as a skip.
    if (action == GLFW_PRESS && (Listed(keys, key) || Shared(actions, KeyActions(key, DYInputScreen::Menu))))
        pressed = true;
}

void DYSkipInputHandler::OnGamepadButton(int button, int action) {
    if (action == GLFW_PRESS && Shared(actions, PadButtonActions(button, DYInputScreen::Menu))) pressed = true;
}

void DYSkipInputHandler::OnMouseButton(GLFWwindow*, int button, int action, int) {
    if (action == GLFW_PRESS && Listed(buttons, button)) pressed = true;
}

// Reading clears the latch, so several presses between two calls yield a single true.
bool DYSkipInputHandler::TakePress() {
    const bool was = pressed;
    pressed = false;
    return was;
}

bool AnyHeld(const std::vector<int>& keys, const std::vector<int>& buttons, DYActionState actions) {
    if (actions.Any() && Shared(actions, HeldActions(DYInputScreen::Menu))) return true;
    for (const int key : keys)
        if (IsKeyDown(key)) return true;
    for (const int button : buttons)
        if (IsMouseButtonDown(button)) return true;
    return false;
}

DYPictureSequenceScene::DYPictureSequenceScene(DYPictureSequenceValues values_) : values(std::move(values_)) {
    pictures.reserve(values.pictures.size());
    // One dialog per path, in the same order, so that LoadPictures can use one index for both the
    // dialog and its texture layer. The count comes from the member because values_ has already
    // been moved from.
    for (std::size_t i = 0; i < values.pictures.size(); ++i) pictures.push_back(std::make_unique<DYUIDialog>());
}

void DYPictureSequenceScene::LoadPictures() {
    pictureBatch = AddSceneRenderBatch<DYUIDialogBatch>(values.pictures, false);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const DYUIDialog& picture = *pictures[i];
        picture.SetBatch(DYBatchSlot{0}); // the picture batch
        picture.SetLayer(static_cast<float>(i));
        picture.SetShown(i == 0); // the others wait their turn
        picture.Transform().SetScale(3.0f, 2.0f);
        picture.Dialog().speed = 2.0f;
        // Starts transparent, so that FadeIn in Update has something to raise.
        picture.SetAlpha(0.0f);
    }
    skipInputHandler = std::make_shared<DYSkipInputHandler>(values.skipKeys, values.skipButtons, values.skipActions);
    inputHandler = skipInputHandler;
}

void DYPictureSequenceScene::Init() {
    focusLost = false;
    pageTime = 0.0f;
}

void DYPictureSequenceScene::OnWindowFocus(int focused) {
    if (focused == 0) {
        // Only the sound stops here; the clock is stopped by the next Update, which reads this
        // flag.
        focusLost = true;
        audioSystem.SetPaused(true);
    } else {
        focusLost = false;
        audioSystem.SetPaused(false);
        // Undoes what Update set while focus was away; otherwise the step would stay 0 and
        // pageTime would never advance.
        gamePaused = false;
        SetDeltaTimeFunction(ClampedDeltaTime);
    }
}

void DYPictureSequenceScene::Update(float dt) {
    // 1. Skipping; the rest of the frame still runs.
    const bool latched = skipInputHandler != nullptr && skipInputHandler->TakePress();
    // The latch is taken before the held inputs are polled, so a press is used up even when its
    // key is still down. An input that stays held calls Finish again on each further Update.
    if (latched || AnyHeld(values.skipKeys, values.skipButtons, values.skipActions)) Finish();

    // 2. Without focus the next frames get a step of 0.
    if (focusLost) {
        gamePaused = true;
        SetDeltaTimeFunction(PausedDeltaTime);
    }

    // 3. The current picture (none once the last has gone: the switch to the
    // menu is pending).
    if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= pictures.size()) return;
    pageTime += dt;
    const DYUIDialog& picture = *pictures[static_cast<std::size_t>(pageIndex)];

    // 4. Fading in and holding.
    if (pageTime <= values.holdTime) {
        // The fade-in counts towards the hold: with a holdTime of 3, fade and rest together last 3
        // seconds.
        picture.FadeIn(dt);
        return;
    }

    // 5. Fading out, then the next picture.
    picture.FadeOut(dt);
    if (!picture.Done()) return;
    // With three pictures the index goes from 2 to 3, Finish is called, and later frames return at
    // step 3.
    ++pageIndex;
    if (static_cast<std::size_t>(pageIndex) >= pictures.size()) {
        Finish();
        return;
    }
    // Without this reset the next picture would already be past its hold time and go straight to
    // fading out.
    pageTime = 0.0f;
    pictures[static_cast<std::size_t>(pageIndex)]->SetShown(true);
    // The reference was bound before the index moved, so this hides the old picture, not the new
    // one.
    picture.SetShown(false);
}

} // namespace DY
