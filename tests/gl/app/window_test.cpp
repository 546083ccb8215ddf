// The real window under Xvfb: the context it gets, the fixed GL state,
// debug output, the frame clear, and fullscreen with the saved position.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include <string>

#include "engine/app/window.hpp"
#include "engine/render/gl_state.hpp"
#include "support/gl_window.hpp"

namespace VOREN {
namespace {

using WindowTest = testing::GLWindowTest;

TEST_F(WindowTest, CoreContextOfAtLeast45WithTheFixedState) {
    GLFWwindow* w = VNWindow::window;
    ASSERT_NE(w, nullptr);
    EXPECT_GE(glfwGetWindowAttrib(w, GLFW_CONTEXT_VERSION_MAJOR) * 10 +
                  glfwGetWindowAttrib(w, GLFW_CONTEXT_VERSION_MINOR),
              45);
    EXPECT_EQ(glfwGetWindowAttrib(w, GLFW_OPENGL_PROFILE), GLFW_OPENGL_CORE_PROFILE);
    int width = 0, height = 0;
    glfwGetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    // The game draws its own cursor: the pointer is hidden over a window and
    // free to leave it; fullscreen captures it.
    EXPECT_EQ(glfwGetInputMode(w, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
    VNWindow::SetFullscreen(true);
    EXPECT_EQ(glfwGetInputMode(w, GLFW_CURSOR), GLFW_CURSOR_DISABLED);
    VNWindow::SetFullscreen(false);
    EXPECT_EQ(glfwGetInputMode(w, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEBUG_OUTPUT));
    EXPECT_TRUE(glIsEnabled(GL_PROGRAM_POINT_SIZE));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    // Only the composite reaches the window: no depth or stencil image
    // behind it (a full-size one would be memory nothing reads).
    for (const GLenum attachment : {GL_BACK_LEFT, GL_DEPTH, GL_STENCIL}) {
        GLint type = GL_NONE;
        glGetNamedFramebufferAttachmentParameteriv(0, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        EXPECT_EQ(type == GL_NONE, attachment != GL_BACK_LEFT) << std::hex << attachment;
    }

    // The frame clear fills the back buffer with the clear colour.
    ClearDefaultFramebuffer();
    unsigned char px[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(960, 540, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_NEAR(px[0], 51, 1);
    EXPECT_NEAR(px[1], 77, 1);
    EXPECT_NEAR(px[2], 77, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowTest, DebugMessagesArePrintedExceptTypeOther) {
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    ::testing::internal::CaptureStdout();
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_OTHER, 1, GL_DEBUG_SEVERITY_NOTIFICATION, -1,
                         "quiet other message");
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_ERROR, 2, GL_DEBUG_SEVERITY_HIGH, -1,
                         "loud error message");
    glEnable(0x7FFF); // a real API error from the driver
    glFinish();
    const std::string out = ::testing::internal::GetCapturedStdout();
    glGetError();
    EXPECT_EQ(out.find("quiet other message"), std::string::npos) << out;
    EXPECT_NE(out.find("loud error message\n"), std::string::npos) << out;
    EXPECT_NE(out.find("GL_INVALID_ENUM"), std::string::npos) << out;
}

TEST_F(WindowTest, FullscreenReturnsToTheSavedPosition) {
    GLFWwindow* w = VNWindow::window;
    glfwSetWindowPos(w, 120, 60);
    glfwPollEvents();
    int x = 0, y = 0;
    glfwGetWindowPos(w, &x, &y);
    ASSERT_EQ(x, 120);
    ASSERT_EQ(y, 60);

    VNWindow::SetFullscreen(true);
    EXPECT_EQ(glfwGetWindowMonitor(w), VNWindow::monitor);
    EXPECT_EQ(VNWindow::windowedX, 120);
    EXPECT_EQ(VNWindow::windowedY, 60);
    EXPECT_EQ(VNWindow::GetWidth(), 1920);
    EXPECT_EQ(VNWindow::GetHeight(), 1080);
    VNWindow::SetFullscreen(true); // already fullscreen: the saved position stays
    EXPECT_EQ(VNWindow::windowedX, 120);

    VNWindow::SetFullscreen(false);
    glfwPollEvents();
    EXPECT_EQ(glfwGetWindowMonitor(w), nullptr);
    glfwGetWindowPos(w, &x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 60);
    int width = 0, height = 0;
    glfwGetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

} // namespace
} // namespace VOREN
