// Window and GL context creation, the window callbacks, fullscreen.
#include "engine/app/window.hpp"

#include <stb_image.h>

#include <cstdio>

#include "engine/app/input.hpp"
#include "engine/render/gl_state.hpp"

namespace VOREN {

GLFWwindow* VNWindow::window = nullptr;
GLFWmonitor* VNWindow::monitor = nullptr;
int VNWindow::width = 1920;
int VNWindow::height = 1080;
int VNWindow::windowedX = 0;
int VNWindow::windowedY = 0;
int VNWindow::fullscreenWidth = 0;
int VNWindow::fullscreenHeight = 0;
bool VNWindow::fullscreen = false;
std::function<void()> VNWindow::closeRequestHandler;
std::vector<std::string> VNWindow::iconFiles;

namespace {

void OnGlfwError(int code, const char* description) {
    std::printf("GLFW Window Error Code %d: %s\n", code, description ? description : "");
}

// Closing the window does not end the game by itself: the handler the game
// installed decides (it never quits without the player's say).
void OnWindowClose(GLFWwindow* w) {
    std::printf("Closing Window...\n");
    if (w) glfwSetWindowShouldClose(w, GLFW_FALSE);
    if (VNWindow::closeRequestHandler) {
        auto handler = VNWindow::closeRequestHandler;
        handler();
    }
}

// The window system asks for the window to be drawn again; the next frame
// does that anyway. The line tells an outside observer (the tests' liveness
// probe) that the frame loop is running.
void OnWindowRefresh(GLFWwindow*) { std::printf("Window refreshed\n"); }

void OnFramebufferSize(GLFWwindow*, int w, int h) { SetViewport(w, h); }

void OnWindowFocus(GLFWwindow* w, int focused) {
    if (inputEventGate && !inputEventGate(kFocusEvent, focused)) return;
    if (inputEventObserver) inputEventObserver(kFocusEvent, focused);
    if (VNWindow::focusCallback) {
        // A copy: the handler may install another one while it runs.
        auto callback = VNWindow::focusCallback;
        callback(w, focused);
    }
}

// Rows top first, as GLFW wants them (textures are loaded bottom first).
void SetWindowIcon(GLFWwindow* w) {
    std::vector<GLFWimage> images;
    std::vector<stbi_uc*> pixels;
    stbi_set_flip_vertically_on_load(0);
    for (const std::string& file : VNWindow::iconFiles) {
        int iw = 0, ih = 0, channels = 0;
        stbi_uc* data = stbi_load(file.c_str(), &iw, &ih, &channels, 4);
        if (data == nullptr) {
            std::printf("Window icon not set from %s: %s\n", file.c_str(), stbi_failure_reason());
            continue;
        }
        pixels.push_back(data);
        images.push_back(GLFWimage{iw, ih, data});
    }
    if (!images.empty()) glfwSetWindowIcon(w, static_cast<int>(images.size()), images.data());
    for (stbi_uc* data : pixels) stbi_image_free(data);
}

GLFWwindow* CreateContextWindow(int major, int minor) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, major);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, minor);
    return glfwCreateWindow(VNWindow::width, VNWindow::height, "Dyadra", nullptr, nullptr);
}

} // namespace

void VNWindow::ResetRecord() {
    window = nullptr;
    monitor = nullptr;
    width = 1920;
    height = 1080;
    windowedX = windowedY = 0;
    fullscreenWidth = fullscreenHeight = 0;
    fullscreen = false;
}

bool VNWindow::Create() {
    // Errors before the window exists (the 4.6 attempt among them) are
    // expected and not printed; the callback goes in once the window is up.
    glfwSetErrorCallback(nullptr);
    if (!glfwInit()) {
        // GLFW keeps the reason (no display, no X server) for us to ask.
        const char* reason = nullptr;
        glfwGetError(&reason);
        std::printf("Could not initialize GLFW: %s\n", reason && *reason ? reason : "no reason given");
        glfwTerminate();
        return false;
    }
    ResetRecord();
    monitor = glfwGetPrimaryMonitor();

    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    const int red = mode ? mode->redBits : 8, green = mode ? mode->greenBits : 8, blue = mode ? mode->blueBits : 8;
    glfwWindowHint(GLFW_RED_BITS, red);
    glfwWindowHint(GLFW_GREEN_BITS, green);
    glfwWindowHint(GLFW_BLUE_BITS, blue);
    // Every batch draws into the renderer's own targets, which have their
    // depth and stencil; the window only receives the composite, drawn
    // without either. A depth-stencil buffer here would be a full-size image
    // (8 MB at 1080p on a software renderer) that nothing reads.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
#ifndef _WIN32
    // Fullscreen on X11 is a desktop window that covers the screen: it stays
    // where it is when the focus goes elsewhere, as other programs' do. Where
    // no window manager offers fullscreen (an X server without one, as under
    // Xvfb) GLFW could not minimise it anyway and would report an error at
    // every focus change. Windows keeps GLFW's minimising on focus loss.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
#endif
    // The class the desktop entry's StartupWMClass names, so launchers
    // group the window under the game's icon.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "Dyadra");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "dyadra");

    // Many drivers (Mesa's among them) offer core 4.5 but not 4.6, and
    // nothing the game draws needs more than 4.5.
    window = CreateContextWindow(4, 6);
    if (!window) {
        std::printf("OpenGL 4.6 core context not available, using OpenGL 4.5 core\n");
        window = CreateContextWindow(4, 5);
    }
    if (window) {
        glfwSetWindowPos(window, 0, 0);
        glfwMakeContextCurrent(window);
        glfwSetErrorCallback(OnGlfwError);
        glfwSetWindowCloseCallback(window, OnWindowClose);
        glfwSetWindowRefreshCallback(window, OnWindowRefresh);
        glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
        glfwSetWindowFocusCallback(window, OnWindowFocus);
    }

    // The entry points resolve lazily; what must hold is a current core
    // context of at least 4.5.
    if (!window) {
        // Why the 4.5 window failed too (no GL, no suitable visual).
        const char* reason = nullptr;
        glfwGetError(&reason);
        std::printf("Could not create the window: %s\n", reason && *reason ? reason : "no reason given");
    }
    if (!window || LoadedGLVersion() < 45) {
        std::printf("Failed to initialize GLAD\n");
        Destroy();
        return false;
    }

    ApplyFixedGLState();
    ApplyCursorMode();
    SetWindowIcon(window);
    EnableGLDebugOutput();
    stbi_set_flip_vertically_on_load(1); // first texture row at the bottom, as GL expects
    return true;
}

void VNWindow::Destroy() {
    if (window) glfwDestroyWindow(window);
    window = nullptr;
    // Destructors that run at exit may still ask GLFW whether a context is
    // current; with GLFW gone that is not worth a message.
    glfwSetErrorCallback(nullptr);
    glfwTerminate();
}

void VNWindow::RequestClose() { OnWindowClose(window); }

void VNWindow::ApplyCursorMode() {
    if (!window) return;
    glfwSetInputMode(window, GLFW_CURSOR, fullscreen ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_HIDDEN);
}

void VNWindow::SetFullscreen(bool on) {
    if (on == fullscreen) return;
    if (on) {
        if (window) {
            glfwGetWindowPos(window, &windowedX, &windowedY);
            const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
            glfwSetWindowMonitor(window, monitor, 0, 0, width, height, mode ? mode->refreshRate : GLFW_DONT_CARE);
        }
        fullscreenWidth = width;
        fullscreenHeight = height;
    } else if (window) {
        glfwSetWindowMonitor(window, nullptr, windowedX, windowedY, width, height, 0);
    }
    fullscreen = on;
    ApplyCursorMode();
}

} // namespace VOREN
