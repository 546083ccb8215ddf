// The pads as the program reads them: the stick's dead zone and its eight
// directions, which pad plays, the button events it sends, and plugging in
// and pulling out.
#include "engine/app/gamepad.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/input.hpp"

namespace VOREN {
namespace {

struct Recorder : VNInputHandler {
    std::vector<std::pair<int, int>> events; // button, action
    void OnGamepadButton(int button, int action) override { events.emplace_back(button, action); }
};

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        VNGamepadInput::Reset();
        SetGamepadOverride(&pads);
        recorder = std::make_shared<Recorder>();
        inputHandler = recorder;
        VNGamepadInput::connectionCallback = [this](int jid, bool on) { plugs.emplace_back(jid, on); };
    }
    void TearDown() override {
        SetGamepadOverride(nullptr);
        VNGamepadInput::Reset();
        VNGamepadInput::connectionCallback = nullptr;
        SetDefaultInputHandler();
    }

    VNGamepadSlots pads{};
    std::shared_ptr<Recorder> recorder;
    std::vector<std::pair<int, bool>> plugs;
};

TEST(GamepadStick, DeadZoneAndEightDirections) {
    const float d = std::sqrt(0.5f);
    const struct {
        float x, y;
        bool up, right, down, left;
    } cases[] = {
        {0.0f, 0.0f, false, false, false, false},
        {0.2f, -0.2f, false, false, false, false}, // inside the dead zone (0.28 from the centre)
        {0.0f, -0.35f, true, false, false, false}, // just out of it
        {1.0f, 0.0f, false, true, false, false},
        {0.0f, 1.0f, false, false, true, false}, // GLFW's y points down
        {-d, -d, true, false, false, true},      // a diagonal holds two
        {d, d, false, true, true, false},
        {0.95f, -0.3f, false, true, false, false}, // 17 degrees off right: right alone
        {0.8f, -0.6f, true, true, false, false},   // 37 degrees: the diagonal
        {NAN, 0.5f, false, false, false, false},   // a broken reading counts as centred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        const std::array<bool, 4> got = StickButtons(c.x, c.y);
        EXPECT_EQ(got, (std::array<bool, 4>{c.up, c.right, c.down, c.left}));
    }
}

TEST_F(GamepadTest, TheFirstPadToPressPlaysAndSendsItsButtons) {
    pads[0].connected = pads[3].connected = true;
    PollGamepads();
    EXPECT_EQ(VNGamepadInput::activePad, -1); // plugged in, but nobody pressed yet
    EXPECT_EQ(plugs, (std::vector<std::pair<int, bool>>{{0, true}, {3, true}}));

    // A stick pushed on a pad that has not pressed a button does not claim it.
    pads[0].axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 1.0f;
    pads[3].buttons[GLFW_GAMEPAD_BUTTON_A] = true;
    PollGamepads();
    EXPECT_EQ(VNGamepadInput::activePad, 3);
    EXPECT_TRUE(IsPadButtonDown(GLFW_GAMEPAD_BUTTON_A));
    EXPECT_FALSE(IsPadButtonDown(kStickRight));

    // Pad 0 presses too: pad 3 still plays, pad 0 is not heard.
    pads[0].buttons[GLFW_GAMEPAD_BUTTON_START] = true;
    pads[3].buttons[GLFW_GAMEPAD_BUTTON_A] = false;
    pads[3].axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f;
    PollGamepads();
    PollGamepads(); // nothing changed: no events
    EXPECT_EQ(recorder->events,
              (std::vector<std::pair<int, int>>{
                  {GLFW_GAMEPAD_BUTTON_A, GLFW_PRESS}, {GLFW_GAMEPAD_BUTTON_A, GLFW_RELEASE}, {kStickUp, GLFW_PRESS}}));
    EXPECT_FALSE(IsPadButtonDown(GLFW_GAMEPAD_BUTTON_START));

    // Pulled out with the stick up: the stick is let go, and the next pad
    // to hold a button plays, from what it holds.
    recorder->events.clear();
    pads[3] = {};
    PollGamepads();
    EXPECT_EQ(recorder->events,
              (std::vector<std::pair<int, int>>{
                  {kStickUp, GLFW_RELEASE}, {GLFW_GAMEPAD_BUTTON_START, GLFW_PRESS}, {kStickRight, GLFW_PRESS}}));
    EXPECT_EQ(plugs.back(), (std::pair<int, bool>{3, false}));
    EXPECT_EQ(VNGamepadInput::activePad, 0); // it still holds Start
    EXPECT_TRUE(IsPadButtonDown(GLFW_GAMEPAD_BUTTON_START));
    EXPECT_TRUE(IsPadButtonDown(kStickRight));
}

TEST_F(GamepadTest, OutOfRangeButtonsReadAsReleased) {
    pads[0].connected = true;
    pads[0].buttons.fill(true);
    PollGamepads();
    EXPECT_FALSE(IsPadButtonDown(-1));
    EXPECT_FALSE(IsPadButtonDown(kPadButtonCount));
    EXPECT_TRUE(IsPadButtonDown(GLFW_GAMEPAD_BUTTON_LAST));
}

} // namespace
} // namespace VOREN
