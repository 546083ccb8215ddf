// The controller database beside the game, given to the real GLFW: loaded
// when present, its absence harmless, a broken line reported by GLFW and the
// rest still taken.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/gamepad.hpp"
#include "support/gl_window.hpp"

namespace VOREN {
namespace {

using GamepadMappingsTest = testing::GLWindowTest;

// A pad of our own making, in the SDL format GLFW reads.
const char* const kMapping =
    "03000000d1a00000e0ad000000000000,Dyadra Test Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,guide:b8,"
    "leftshoulder:b4,rightshoulder:b5,leftstick:b9,rightstick:b10,leftx:a0,lefty:a1,rightx:a3,righty:a4,"
    "lefttrigger:a2,righttrigger:a5,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,platform:Linux,\n";

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

TEST_F(GamepadMappingsTest, LoadedWhenPresentAndHarmlessWhenAbsent) {
    glfwGetError(nullptr); // start from no error

    const std::string good = WriteFile("dyadra_gamecontrollerdb_good.txt", std::string("# a comment\n") + kMapping);
    EXPECT_TRUE(LoadGamepadMappings(good));
    EXPECT_EQ(glfwGetError(nullptr), GLFW_NO_ERROR);

    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(LoadGamepadMappings("/nonexistent/gamecontrollerdb.txt"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "a missing database is no error";
    EXPECT_EQ(glfwGetError(nullptr), GLFW_NO_ERROR);

    // A broken line is reported with the file's name; GLFW keeps the good
    // line after it.
    const std::string broken =
        WriteFile("dyadra_gamecontrollerdb_broken.txt", std::string("0300zz,half a line,a:\n") + kMapping);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(LoadGamepadMappings(broken));
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find(broken + ": some controller mappings were not taken"), std::string::npos) << said;

    // No pad is plugged into this machine: every slot reads as empty.
    SetGamepadOverride(nullptr);
    VNGamepadInput::Reset();
    PollGamepads();
    EXPECT_EQ(VNGamepadInput::activePad, -1);

    std::filesystem::remove(good);
    std::filesystem::remove(broken);
}

} // namespace
} // namespace VOREN
