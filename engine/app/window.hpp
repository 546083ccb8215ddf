// The one game window: its record, fullscreen switching, the focus handler
// slot scenes fill, and creation of the window with its GL context.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/scene_callbacks.hpp"

// The window is held by pointer only; GLFW itself is window.cpp's.
struct GLFWwindow;
struct GLFWmonitor;

namespace VOREN {

class VNWindow {
public:
    static GLFWwindow* window;
    static GLFWmonitor* monitor;
    static int width, height; // logical size, 1920 x 1080 in both modes
    static int windowedX, windowedY;
    static int fullscreenWidth, fullscreenHeight;
    static bool fullscreen;
    // Called with GLFW's focused flag (1 gained, 0 lost). Cleared whenever
    // the scene that installed it is destroyed (it is the scene's handler,
    // VNSceneCallbacks::windowFocus).
    static inline std::function<void(GLFWwindow*, int)>& focusCallback = VNSceneCallbacks::windowFocus;
    // Called after "Closing Window..." whenever the player asks the window
    // to close (its close button, the window manager's close). The window
    // never closes by itself: what a request means is the game's to decide.
    static std::function<void()> closeRequestHandler;
    // PNG files of the window icon in a few sizes (the window manager picks
    // one), set before Create. A file that cannot be read is left out.
    static std::vector<std::string> iconFiles;

    static int GetWidth() { return fullscreen ? fullscreenWidth : width; }
    static int GetHeight() { return fullscreen ? fullscreenHeight : height; }

    // Enters fullscreen on the primary monitor, saving the window position,
    // or goes back to that position. Without a window only the record changes.
    static void SetFullscreen(bool on);

    // The scene's OnWindowFocus(int focused) receives the focus events from
    // now on. Scenes call this first thing in Load, with themselves.
    template <typename T>
    static void SetWindowFocusPtr(T* scene) {
        focusCallback = [scene](GLFWwindow*, int focused) { scene->OnWindowFocus(focused); };
    }

    // Window and context creation. On failure prints the reason, releases
    // GLFW and returns false.
    static bool Create();
    // Sends the window's close request through the same path as the window
    // manager's close button (what the tests without a window manager use).
    static void RequestClose();
    // The pointer over the window: the game draws its own cursor, so it is
    // hidden; in fullscreen it is captured as well, in a window it may leave.
    static void ApplyCursorMode();
    // Destroys the window if there is one and ends GLFW.
    static void Destroy();

    // The record's start-up values (no window).
    static void ResetRecord();
};

} // namespace VOREN
