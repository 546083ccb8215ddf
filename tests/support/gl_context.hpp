// Shared GL test fixture: one hidden 1920x1080 GLFW window with a core 4.6
// context (4.5 where the driver offers no more), GL debug output collected so
// tests can assert that a scene raised no GL error, pixel read-back and PNG
// dumps of what was drawn.
#pragma once

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace DYTest {

class GLContext {
public:
    // The process-wide context, created and made current on first use. Fails
    // the calling test (and returns null window) when no context can be made.
    static GLContext& Get();

    GLFWwindow* Window() const { return window; }
    int MajorVersion() const { return major; }
    int MinorVersion() const { return minor; }

    // GL debug messages of type error (and any of high severity) since the
    // last Clear/Take.
    const std::vector<std::string>& Errors() const { return errors; }
    std::vector<std::string> TakeErrors();
    void ClearErrors() { errors.clear(); }
    // Every debug message (any type other than "other") since the last Take.
    std::vector<std::string> TakeMessages();

    void Record(GLenum type, GLenum severity, const char* message);

private:
    GLContext();
    GLFWwindow* window = nullptr;
    int major = 0, minor = 0;
    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

// Base fixture: makes sure the context exists and is current, and fails the
// test if any GL error was reported while it ran.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

struct RGBA8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const RGBA8&) const = default;
};
std::ostream& operator<<(std::ostream& os, const RGBA8& p);

// RGBA8 pixels of a rectangle of `framebuffer`'s colour attachment 0 (or the
// back buffer for 0), rows bottom to top as GL reads them.
std::vector<RGBA8> ReadPixels(GLuint framebuffer, int x, int y, int width, int height);
RGBA8 ReadPixel(GLuint framebuffer, int x, int y);
// Pixels of level 0 of a 2-D texture, whole, bottom row first.
std::vector<RGBA8> ReadTexture(GLuint texture, int width, int height);

// Writes pixels (bottom row first) as a PNG, top row first as viewers expect.
bool WritePNG(const std::string& path, int width, int height, const std::vector<RGBA8>& pixels);
// Reads back and writes a frame buffer region for inspection.
bool DumpFramebufferPNG(GLuint framebuffer, int width, int height, const std::string& path);

// An off-screen RGBA8 colour target with a depth-stencil buffer, for tests
// that draw into something smaller than the window.
class TestTarget {
public:
    TestTarget(int width, int height);
    ~TestTarget();
    TestTarget(const TestTarget&) = delete;
    TestTarget& operator=(const TestTarget&) = delete;
    GLuint framebuffer = 0, color = 0, depthStencil = 0;
    int width = 0, height = 0;
    std::vector<RGBA8> Read() const { return ReadPixels(framebuffer, 0, 0, width, height); }
    RGBA8 At(int x, int y) const { return ReadPixel(framebuffer, x, y); }
};

// Writes a PNG of solid colour (or a function of the pixel) for image-loading
// tests; channels 1..4.
bool WriteSolidPNG(const std::string& path, int width, int height, int channels, const std::uint8_t* rgba);

// A fresh, empty directory under the build folder for one test's files.
std::string ScratchDir(const std::string& name);

} // namespace DYTest
