// The headless frame driver.
#include "support/frame_driver.hpp"

#include "engine/app/engine_systems.hpp"
#include "engine/app/frame.hpp"
#include "engine/app/gamepad.hpp"
#include "engine/app/window.hpp"

namespace DYTest {

using namespace VOREN;

// The clock and poll hooks carry no driver argument, so they find the live one here, and two
// drivers must not overlap.
DYFrameDriver* DYFrameDriver::current = nullptr;

DYFrameDriver::DYFrameDriver(double stepSeconds) : step(stepSeconds) {
    current = this;
    platformHooks.readClock = [] { return current->now; };
    platformHooks.pollEvents = &DYFrameDriver::Poll;
    SetPolledInputOverride(&held);
    VNGamepadInput::Reset();
    SetGamepadOverride(&pads);
}

DYFrameDriver::~DYFrameDriver() {
    SetPolledInputOverride(nullptr);
    SetGamepadOverride(nullptr);
    VNGamepadInput::Reset();
    platformHooks.readClock = nullptr;
    platformHooks.pollEvents = nullptr;
    current = nullptr;
}

// Time moves before the loop runs, so the frame already reads its own time: at a step of 1/60,
// frame 60 reads about 1 second.
void DYFrameDriver::Frame() {
    now += step;
    ++frame;
    RunFrame();
}

void DYFrameDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// The condition is tested after a frame, never before the first. A result of maxFrames is
// ambiguous: stop() held on the last frame, or not at all.
int DYFrameDriver::RunUntil(const std::function<bool()>& stop, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        Frame();
        if (stop()) return i;
    }
    return maxFrames;
}

void DYFrameDriver::Press(int key) { queue.push_back({Event::Key, key, GLFW_PRESS}); }
void DYFrameDriver::Release(int key) { queue.push_back({Event::Key, key, GLFW_RELEASE}); }
void DYFrameDriver::Tap(int key) {
    Press(key);
    Release(key);
}
void DYFrameDriver::PressButton(int button) { queue.push_back({Event::Button, button, GLFW_PRESS}); }
void DYFrameDriver::ReleaseButton(int button) { queue.push_back({Event::Button, button, GLFW_RELEASE}); }
void DYFrameDriver::TapButton(int button) {
    PressButton(button);
    ReleaseButton(button);
}
void DYFrameDriver::Focus(bool focused) { queue.push_back({Event::FocusChange, focused ? 1 : 0, 0}); }

void DYFrameDriver::Poll() {
    if (!current) return;
    current->Deliver();
    PollGamepads(); // as the game's poll does after GLFW's events
}

void DYFrameDriver::Deliver() {
    std::vector<Event> events;
    // Taking the queue first leaves events that a handler adds for the next poll, and keeps the
    // loop off a growing vector.
    events.swap(queue);
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::Key:
            // Held state changes before dispatch, so a handler that polls agrees with its event.
            // After a Tap the key is up again before the poll ends. at() throws on a code outside
            // the table, such as GLFW_KEY_UNKNOWN (-1).
            held.keys.at(static_cast<std::size_t>(e.code)) = e.action != GLFW_RELEASE;
            DispatchKey(VNWindow::window, e.code, 0, e.action, 0);
            break;
        case Event::Button:
            held.buttons.at(static_cast<std::size_t>(e.code)) = e.action != GLFW_RELEASE;
            DispatchMouseButton(VNWindow::window, e.code, e.action, 0);
            break;
        case Event::FocusChange:
            if (VNWindow::focusCallback) VNWindow::focusCallback(VNWindow::window, e.code);
            break;
        }
    }
}

} // namespace DYTest
