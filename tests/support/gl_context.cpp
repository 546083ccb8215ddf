// Shared GL test fixture: hidden window, debug-output capture, read-back.
#include "support/gl_context.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <ostream>

namespace DYTest {

namespace {
// The user pointer is the context that registered this callback; GL hands it back as const, hence
// the cast.
void GLAPIENTRY OnDebugMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                               const void* user) {
    static_cast<GLContext*>(const_cast<void*>(user))->Record(type, severity, message);
}

void OnGlfwError(int code, const char* description) {
    // A failed 4.6 request is expected on Mesa; keep the note short.
    std::cerr << "GLFW Window Error Code " << code << ": " << description << '\n';
}
} // namespace

// One context serves the whole process, made on the first call. Each call makes it current again,
// in case other code switched contexts in between.
GLContext& GLContext::Get() {
    static GLContext context;
    if (context.window) glfwMakeContextCurrent(context.window);
    return context;
}

GLContext::GLContext() {
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        ADD_FAILURE() << "Could not initialize GLFW (is DISPLAY set? run under xvfb-run)";
        return;
    }
    // Asks for 4.6 first and settles for 4.5. Hints persist between window creations, so each try
    // starts from the defaults.
    for (int tryMinor : {6, 5}) {
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, tryMinor);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        glfwWindowHint(GLFW_STENCIL_BITS, 8);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        window = glfwCreateWindow(1920, 1080, "Dyadra GL tests", nullptr, nullptr);
        if (window) break;
    }
    if (!window) {
        ADD_FAILURE() << "Could not create a 4.6 or 4.5 core GL context";
        return;
    }
    glfwMakeContextCurrent(window);
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);

    // The same fixed state the game sets up when it makes its context.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the GL call that caused it, on the same thread,
    // so Record needs no lock and a breakpoint there shows the caller.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnDebugMessage, this);
    // Drops messages of type OTHER at the source, so they appear in neither list.
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_OTHER, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Image rows then load bottom first, matching GL's texture origin.
    stbi_set_flip_vertically_on_load(1);
}

// Everything is kept in messages; errors gets a second copy of what should fail a test. A
// performance message of high severity therefore counts as an error too.
void GLContext::Record(GLenum type, GLenum severity, const char* message) {
    messages.emplace_back(message);
    if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH) errors.emplace_back(message);
}

std::vector<std::string> GLContext::TakeErrors() {
    std::vector<std::string> out;
    out.swap(errors);
    return out;
}

std::vector<std::string> GLContext::TakeMessages() {
    std::vector<std::string> out;
    out.swap(messages);
    return out;
}

// Errors left from earlier work are dropped here, so a test answers only for its own.
void GLTest::SetUp() {
    GLContext& context = GLContext::Get();
    ASSERT_NE(context.Window(), nullptr);
    context.ClearErrors();
}

void GLTest::TearDown() {
    // Waits for the queued commands, so that what they report is in the list before it is read.
    glFinish();
    for (const std::string& e : GLContext::Get().TakeErrors()) ADD_FAILURE() << "GL error: " << e;
    GLContext::Get().TakeMessages();
}

std::ostream& operator<<(std::ostream& os, const RGBA8& p) {
    return os << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}

// x and y count from the lower left corner, and the result starts with the bottom row. The
// caller's read framebuffer binding is put back afterwards.
std::vector<RGBA8> ReadPixels(GLuint framebuffer, int x, int y, int width, int height) {
    std::vector<RGBA8> pixels(static_cast<std::size_t>(width) * height);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    return pixels;
}

RGBA8 ReadPixel(GLuint framebuffer, int x, int y) { return ReadPixels(framebuffer, x, y, 1, 1)[0]; }

// Reads level 0 without binding the texture. The size must be that of the level: GL refuses the
// read if the buffer is too small for it.
std::vector<RGBA8> ReadTexture(GLuint texture, int width, int height) {
    std::vector<RGBA8> pixels(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTextureImage(texture, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(pixels.size() * 4), pixels.data());
    return pixels;
}

bool WritePNG(const std::string& path, int width, int height, const std::vector<RGBA8>& pixels) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // GL rows run bottom to top; PNG rows top to bottom.
    const int stride = width * 4;
    // Starts at the last row in memory and steps backwards. For 2 by 3 pixels the stride is 8
    // bytes, so rows are written from offsets 16, 8 and 0. The height must be at least 1.
    const auto* last =
        reinterpret_cast<const unsigned char*>(pixels.data()) + static_cast<std::size_t>(stride) * (height - 1);
    return stbi_write_png(path.c_str(), width, height, 4, last, -stride) != 0;
}

bool DumpFramebufferPNG(GLuint framebuffer, int width, int height, const std::string& path) {
    return WritePNG(path, width, height, ReadPixels(framebuffer, 0, 0, width, height));
}

// Built through direct state access, so making a target leaves the current framebuffer and texture
// bindings alone.
TestTarget::TestTarget(int w, int h) : width(w), height(h) {
    glCreateTextures(GL_TEXTURE_2D, 1, &color);
    glTextureStorage2D(color, 1, GL_RGBA8, width, height);
    glCreateRenderbuffers(1, &depthStencil);
    glNamedRenderbufferStorage(depthStencil, GL_DEPTH24_STENCIL8, width, height);
    glCreateFramebuffers(1, &framebuffer);
    glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, color, 0);
    glNamedFramebufferRenderbuffer(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
}

TestTarget::~TestTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthStencil);
    glDeleteTextures(1, &color);
}

bool WriteSolidPNG(const std::string& path, int width, int height, int channels, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(width) * height * channels);
    // Repeats the first `channels` values over the image: with 3 channels, byte 4 takes rgba[1]
    // and the fourth value is not read.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = rgba[i % channels];
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return stbi_write_png(path.c_str(), width, height, channels, data.data(), width * channels) != 0;
}

// Each call empties the directory, so tests that may run at the same time need different names.
std::string ScratchDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(DYADRA_BUILD_DIR) / "test-scratch" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace DYTest
