// The handlers the current scene installs for what the platform reports
// outside the input handler: the window's focus and a gamepad plugged in or
// pulled out. They live here, apart from the window and the pads, so the
// scene manager can clear them whenever the scene that installed them is
// destroyed without linking the platform. VNWindow::focusCallback and
// VNGamepadInput::connectionCallback name the same two handlers.
#pragma once

#include <functional>

struct GLFWwindow;

namespace VOREN {

struct VNSceneCallbacks {
    // Called with GLFW's focused flag (1 gained, 0 lost).
    static std::function<void(GLFWwindow*, int)> windowFocus;
    // Called with the pad's slot and whether it is now connected.
    static std::function<void(int jid, bool connected)> gamepadConnection;

    // Both gone: the scene that set them is being destroyed.
    static void Clear();
};

} // namespace VOREN
