// The storage of the scene's platform handlers.
#include "engine/app/scene_callbacks.hpp"

namespace VOREN {

std::function<void(GLFWwindow*, int)> VNSceneCallbacks::windowFocus;
std::function<void(int, bool)> VNSceneCallbacks::gamepadConnection;

void VNSceneCallbacks::Clear() {
    windowFocus = nullptr;
    gamepadConnection = nullptr;
}

} // namespace VOREN
