// Runs the real frame loop (RunFrame, its fourteen steps in order) without a
// window: the clock advances by a fixed step per frame, and key, mouse-button
// and focus events are delivered during the frame's event poll, exactly
// where GLFW delivers them, through the current input handler and the focus
// callback. Held keys follow the delivered events, so code that polls
// IsKeyDown sees what a player holds. The pads are read from `pads` at each
// poll, as the game reads GLFW's after the events.
//
//     DYFrameDriver frames;                 // hooks installed
//     VOREN::ChangeScene<DY::DYSplashScene>();
//     frames.Frame();                       // the switch, Load, Init, Update
//     frames.Tap(GLFW_KEY_ENTER);           // press and release in one poll
//     frames.Frame();
//
// Without a renderer nothing is drawn; scenes build no GPU batches then
// (game/ui/scene_batches.hpp) and run the rest of their logic.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/app/gamepad.hpp"
#include "engine/app/input.hpp"

namespace DYTest {

class DYFrameDriver {
public:
    explicit DYFrameDriver(double stepSeconds = 1.0 / 60.0);
    ~DYFrameDriver();
    DYFrameDriver(const DYFrameDriver&) = delete;
    DYFrameDriver& operator=(const DYFrameDriver&) = delete;

    void Frame();
    void Frames(int n);
    // Frames until stop() holds after one, at most maxFrames; the count run.
    int RunUntil(const std::function<bool()>& stop, int maxFrames);

    // Delivered at the next frame's event poll, in the order given.
    void Press(int key);
    void Release(int key);
    void Tap(int key); // press and release in the same poll (a quick tap on a slow frame)
    void PressButton(int button);
    void ReleaseButton(int button);
    void TapButton(int button);
    void Focus(bool focused);

    double step;
    double now = 0.0;
    std::int64_t frame = 0;
    VOREN::VNPolledInput held;
    VOREN::VNGamepadSlots pads{};

private:
    struct Event {
        enum Kind { Key, Button, FocusChange } kind;
        int code;
        int action;
    };
    static void Poll();
    void Deliver();
    std::vector<Event> queue;
    static DYFrameDriver* current;
};

} // namespace DYTest
