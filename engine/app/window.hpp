// The one game window: its record, fullscreen switching, the focus handler
// slot scenes fill, and creation of the window with its GL context.
#pragma once

#include <functional>

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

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
    // the scene that installed it is destroyed.
    static std::function<void(GLFWwindow*, int)> focusCallback;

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
    // Destroys the window if there is one and ends GLFW.
    static void Destroy();

    // The record's start-up values (no window).
    static void ResetRecord();
};

} // namespace VOREN
