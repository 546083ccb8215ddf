// Input dispatch, the default handler and key polling.
#include "engine/app/input.hpp"

#include "engine/app/window.hpp"

namespace VOREN {

// GLFW events arrive in the Dispatch functions and go to the handler that inputHandler points at,
// while held keys and buttons are read separately by polling. A poll checks the range first, then
// the test override, then GLFW. Replacing the handler redirects later events and leaves polling
// untouched.
std::shared_ptr<VNInputHandler> inputHandler = std::make_shared<VNDefaultInputHandler>();

namespace {
const VNPolledInput* polledOverride = nullptr;
}

void VNDefaultInputHandler::OnKey(GLFWwindow*, int key, int, int action, int) {
    if (key == GLFW_KEY_F && action == GLFW_PRESS) VNWindow::SetFullscreen(!VNWindow::fullscreen);
}

void SetDefaultInputHandler() { inputHandler = std::make_shared<VNDefaultInputHandler>(); }

void DispatchKey(GLFWwindow* window, int key, int scancode, int action, int mods) {
    // The local copy holds a second reference, so OnKey may assign inputHandler without destroying
    // the object it is running in.
    if (std::shared_ptr<VNInputHandler> h = inputHandler) h->OnKey(window, key, scancode, action, mods);
}

void DispatchCursorPos(GLFWwindow* window, double x, double y) {
    if (std::shared_ptr<VNInputHandler> h = inputHandler) h->OnCursorPos(window, x, y);
}

void DispatchMouseButton(GLFWwindow* window, int button, int action, int mods) {
    if (std::shared_ptr<VNInputHandler> h = inputHandler) h->OnMouseButton(window, button, action, mods);
}

void DispatchScroll(GLFWwindow* window, double xOffset, double yOffset) {
    if (std::shared_ptr<VNInputHandler> h = inputHandler) h->OnScroll(window, xOffset, yOffset);
}

void InstallInputCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, DispatchKey);
    glfwSetCursorPosCallback(window, DispatchCursorPos);
    glfwSetMouseButtonCallback(window, DispatchMouseButton);
    glfwSetScrollCallback(window, DispatchScroll);
}

bool IsKeyDown(int key) {
    // This test comes before the override because keys is indexed directly: GLFW_KEY_LAST is its
    // last valid index, and GLFW_KEY_UNKNOWN (-1) reads as released.
    if (key < 0 || key > GLFW_KEY_LAST) return false;
    if (polledOverride) return polledOverride->keys[key];
    return VNWindow::window && glfwGetKey(VNWindow::window, key) == GLFW_PRESS;
}

bool IsMouseButtonDown(int button) {
    if (button < 0 || button > GLFW_MOUSE_BUTTON_LAST) return false;
    if (polledOverride) return polledOverride->buttons[button];
    return VNWindow::window && glfwGetMouseButton(VNWindow::window, button) == GLFW_PRESS;
}

void SetPolledInputOverride(const VNPolledInput* state) { polledOverride = state; }

std::string LayoutKeyName(int key) {
    if (!VNWindow::window || key < 0 || key > GLFW_KEY_LAST) return {};
    // GLFW ignores the scancode for a known key, so 0 will do. It owns the returned text, hence
    // the copy.
    const char* name = glfwGetKeyName(key, 0);
    return name ? std::string(name) : std::string();
}

} // namespace VOREN
