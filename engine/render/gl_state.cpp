// Fixed GL state, debug output and clearing of the default frame buffer.
#include "engine/render/gl_state.hpp"

#include <epoxy/gl.h>

#include <cstdio>

namespace VOREN {

namespace {
// Thin wrappers over the GL state of the current context: depth test, alpha blending, viewport,
// and driver messages sent to standard output. The start-up and per-frame clears share one mask.
constexpr GLbitfield kClearAll = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT; // 0x4500

void GLAPIENTRY PrintDebugMessage(GLenum, GLenum, GLuint, GLenum, GLsizei length, const GLchar* message, const void*) {
    if (!message) return;
    // GL reports a negative length for null-terminated text; otherwise the precision stops
    // printing after length characters.
    if (length < 0) std::printf("%s\n", message);
    else std::printf("%.*s\n", static_cast<int>(length), message);
}
} // namespace

int LoadedGLVersion() { return epoxy_gl_version(); }

void ApplyFixedGLState() {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(kClearAll);
    glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
}

void EnableGLDebugOutput() {
    glEnable(GL_DEBUG_OUTPUT);
    glDebugMessageCallback(PrintDebugMessage, nullptr);
    // A count of 0 with null ids makes the rule cover the whole type, whatever the source or
    // severity.
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_OTHER, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glEnable(GL_PROGRAM_POINT_SIZE);
}

void ClearDefaultFramebuffer() { glClear(kClearAll); }

void SetViewport(int width, int height) { glViewport(0, 0, width, height); }

} // namespace VOREN
