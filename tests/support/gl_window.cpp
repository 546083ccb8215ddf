// The real-window fixture.
#include "support/gl_window.hpp"

#include "engine/app/window.hpp"

namespace VOREN::testing {

// Engine state is reset both before the window is created and after it is destroyed, so tests
// share none.
void GLWindowTest::SetUp() {
    ResetEngineState();
    ASSERT_TRUE(VNWindow::Create()) << "no window with a GL 4.5 core context (is DISPLAY set, Xvfb running?)";
}

void GLWindowTest::TearDown() {
    VNWindow::Destroy();
    ResetEngineState();
}

} // namespace VOREN::testing
