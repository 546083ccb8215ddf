// The picture sequence the splash and the credits share: full-screen
// pictures, each faded in, held until its page time passes the hold time,
// faded out and replaced one frame after it has gone, then the scene that
// follows it.
// Any of the scene's skip inputs ends it at once. While the window has no
// focus the sequence stands still (time step 0, every sound paused).
//
// The skip inputs are polled as held, and a press that came and went
// between two frames counts as well: a handler latches skip presses (and
// still toggles fullscreen with F, as the default handler does).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/input.hpp"
#include "game/data/controls.hpp"
#include "engine/app/scene.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYUIDialogBatch;

struct DYPictureSequenceValues {
    std::vector<std::string> pictures; // texture layers 0, 1, ...
    float holdTime = 0.0f;             // seconds each picture fades in and stays
    std::vector<int> skipKeys;         // GLFW key numbers
    std::vector<int> skipButtons;      // GLFW mouse buttons
    DYActionState skipActions;         // menu actions, from any key or pad button bound to them
};

// The default handler (F toggles fullscreen) that also remembers a press of
// any of the listed keys, mouse buttons or menu actions until the scene takes
// it.
class DYSkipInputHandler : public VOREN::VNDefaultInputHandler {
public:
    DYSkipInputHandler(std::vector<int> keys, std::vector<int> buttons, DYActionState actions = {})
        : keys(std::move(keys)), buttons(std::move(buttons)), actions(actions) {}
    void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods) override;
    void OnMouseButton(GLFWwindow* window, int button, int action, int mods) override;
    void OnGamepadButton(int button, int action) override;
    // True once per latched press.
    bool TakePress();

    std::vector<int> keys;
    std::vector<int> buttons;
    DYActionState actions;
    bool pressed = false;
};

// True when one of the keys, buttons or menu actions is held now.
bool AnyHeld(const std::vector<int>& keys, const std::vector<int>& buttons, DYActionState actions = {});

class DYPictureSequenceScene : public VOREN::VNScene {
public:
    void Init() override;
    void Update(float dt) override;
    void OnWindowFocus(int focused);

    const DYPictureSequenceValues& Values() const { return values; }
    std::size_t PictureCount() const { return pictures.size(); }
    DYUIDialog& Picture(std::size_t i) const { return *pictures[i]; }

    std::shared_ptr<DYUIDialogBatch> pictureBatch;
    std::vector<std::unique_ptr<DYUIDialog>> pictures;
    bool focusLost = false;
    float pageTime = 0.0f;
    std::int32_t pageIndex = 0;
    std::shared_ptr<DYSkipInputHandler> skipInputHandler;

protected:
    explicit DYPictureSequenceScene(DYPictureSequenceValues values);
    // Where the sequence leads once it has ended or been skipped.
    virtual void Finish() = 0;
    // Steps 3 and 4 of Load: the batch (none without a renderer) and the
    // pictures, only the first of them drawn.
    void LoadPictures();

private:
    DYPictureSequenceValues values;
};

} // namespace DY
