// The widgets' own behaviour: fades and blink, slider clamping, the logo's
// reveal, gliding to a target, and where a group puts its cursor.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/menu_group.hpp"
#include "game/ui/ui_operations.hpp"
#include "game/ui/widgets.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(DialogFadeTest, FadesStepWithoutClampingAndSetDoneOnlyAtTheLimit) {
    struct Case {
        const char* what;
        void (*op)(DYUIDialogComponent&, float);
        float alpha;
        float expectedAlpha;
        bool expectedDone;
    };
    const std::vector<Case> cases = {
        {"fade in below 1", FadeIn, 0.5f, 0.5f + 0.1f * 2.0f, false},
        {"fade in at 1 leaves alpha", FadeIn, 1.0f, 1.0f, true},
        {"fade in overshoots by one step", FadeIn, 0.95f, 1.15f, false},
        {"fade out above 0", FadeOut, 0.5f, 0.3f, false},
        {"fade out at 0 leaves alpha", FadeOut, 0.0f, 0.0f, true},
        {"fade out below 0 leaves alpha", FadeOut, -0.1f, -0.1f, true},
    };
    for (const Case& c : cases) {
        DYUIDialogComponent dialog;
        dialog.alpha = c.alpha;
        dialog.done = !c.expectedDone; // the call must set it either way
        c.op(dialog, 0.1f);
        EXPECT_FLOAT_EQ(dialog.alpha, c.expectedAlpha) << c.what;
        EXPECT_EQ(dialog.done, c.expectedDone) << c.what;
    }
}

TEST(DialogFadeTest, PulseBlinksContinuouslyBetweenZeroAndOne) {
    DYUIDialogComponent dialog; // alpha 0, speed 2: half a second each way
    int tops = 0, bottoms = 0;
    bool wasDown = false;
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Pulse(dialog, kStep);
        lowest = std::min(lowest, dialog.alpha);
        highest = std::max(highest, dialog.alpha);
        if (dialog.done && !wasDown) ++tops;
        if (!dialog.done && wasDown) ++bottoms;
        wasDown = dialog.done;
    }
    // Five seconds at one blink per second (up and down each half a second,
    // plus a frame at each turn).
    EXPECT_GE(tops, 4);
    EXPECT_LE(tops, 5);
    EXPECT_GE(bottoms, 4);
    EXPECT_GT(highest, 0.99f);
    EXPECT_LT(highest, 1.0f + 2.0f * kStep * 2.0f);
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(lowest, -2.0f * kStep * 2.0f);
}

TEST(SliderValueTest, SetValueClampsToTheRange) {
    DYSliderComponent slider;
    slider.minValue = 0.0f;
    slider.maxValue = 1.0f;
    for (const auto& [given, expected] : std::vector<std::pair<float, float>>{
             {0.5f, 0.5f}, {1.05f, 1.0f}, {-0.05f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {100.0f, 1.0f}}) {
        SetValue(slider, given);
        EXPECT_EQ(slider.value, expected) << given;
    }
}

TEST(LogoAnimationTest, SweepsFlaresLightsAndSettles) {
    DYLogoComponent logo;
    int frame = 0;
    auto runUntilPhase = [&](int phase) {
        while (logo.phase < phase && frame < 60 * 20) {
            Animate(logo, kStep);
            ++frame;
        }
        return frame;
    };
    // From -0.3 to 1.4 at 0.65 a second: about 2.6 s.
    EXPECT_NEAR(runUntilPhase(1) * kStep, 1.7f / 0.65f, 2 * kStep);
    EXPECT_EQ(logo.lit, 0.0f);
    // The glow from 0.2 to 1.3 at 2 a second, and the logo lights.
    const int flare = runUntilPhase(2);
    EXPECT_EQ(logo.lit, 1.0f);
    EXPECT_GE(logo.glow, 1.3f);
    // Then down to 0 at 1.5 a second.
    const int settle = runUntilPhase(3);
    EXPECT_NEAR((settle - flare) * kStep, 1.3f / 1.5f, 2 * kStep);
    const DYLogoComponent settled = logo;
    for (int i = 0; i < 120; ++i) Animate(logo, kStep);
    EXPECT_EQ(logo.sweep, settled.sweep);
    EXPECT_EQ(logo.glow, settled.glow);
    EXPECT_EQ(logo.phase, 3);
}

class WidgetTest : public DYTest::DYUITest {};

TEST_F(WidgetTest, MoveToTargetGlidesAtDepthZeroOnlyWhileTheTransformIsActive) {
    DYMenuButton button;
    button.Transform().SetPosition(-3.0f, 0.3f, 0.5f);
    button.target = VOREN::vec2(0.0f, 0.3f);

    button.MoveToTarget(kStep);
    // A step of dt x 8 of the remaining way.
    EXPECT_FLOAT_EQ(button.Position().x, -3.0f + 3.0f * kStep * 8.0f);
    EXPECT_EQ(button.Transform().translationMatrix[2].z, 0.0f);
    EXPECT_TRUE(button.Transform().dirty);

    for (int i = 0; i < 120; ++i) button.MoveToTarget(kStep);
    EXPECT_NEAR(button.Position().x, 0.0f, 1e-4f);

    button.target = VOREN::vec2(1.0f, 1.0f);
    button.Transform().active = false;
    button.MoveToTarget(kStep);
    EXPECT_NEAR(button.Position().x, 0.0f, 1e-4f);
}

TEST_F(WidgetTest, ALongFrameNeverCarriesAWidgetPastItsTarget) {
    // Paused menus move with the unclamped frame time; a slow frame of half
    // a second must not throw the cursor off the screen.
    DYCursor cursor;
    cursor.Transform().SetPosition(3.0f, 0.0f);
    cursor.target = VOREN::vec2(0.28f, 0.3f);
    for (int i = 0; i < 10; ++i) {
        cursor.MoveToTarget(0.5f);
        EXPECT_GE(cursor.Position().x, 0.28f - 1e-5f);
        EXPECT_LE(cursor.Position().x, 3.0f);
    }
    EXPECT_NEAR(cursor.Position().x, 0.28f, 1e-5f);
}

TEST_F(WidgetTest, UpdateSelectionPutsTheCursorBesideTheItemAndSparksOnlyTheSelectedButton) {
    DYMenuGroup group(2, 2);
    group.Slider(0).Transform().SetPosition(0.2f, 0.4f);
    group.Slider(1).Transform().SetPosition(0.2f, 0.25f);
    group.Button(0).Transform().SetPosition(-0.5f, -0.7f);
    group.Button(0).Transform().SetScale(0.5f, 0.5f);
    group.Button(1).Transform().SetPosition(0.5f, -0.7f);
    group.Button(1).Transform().SetScale(0.3f, 0.3f);

    // On a slider the offset comes from button 0's width.
    group.Cursor().selectedIndex = 1;
    group.UpdateSelection();
    EXPECT_FLOAT_EQ(group.Cursor().target.x, 0.2f + 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(group.Cursor().target.y, 0.25f);
    EXPECT_EQ(group.Slider(1).State(), Selected);
    EXPECT_EQ(group.Slider(0).State(), Idle);
    EXPECT_EQ(group.Button(0).Signaler().signal, VOREN::EmitterIdle);

    // On a button, from its own width.
    group.Cursor().selectedIndex = 3;
    group.UpdateSelection();
    EXPECT_FLOAT_EQ(group.Cursor().target.x, 0.5f + 0.3f * 0.8f);
    EXPECT_FLOAT_EQ(group.Cursor().target.y, -0.7f);
    EXPECT_EQ(group.Button(1).State(), Selected);
    EXPECT_EQ(group.Button(1).Signaler().signal, VOREN::EmitEveryFrame);
    EXPECT_EQ(group.Button(0).State(), Idle);
    EXPECT_EQ(group.Button(0).Signaler().signal, VOREN::EmitterIdle);
    EXPECT_EQ(group.Slider(1).State(), Idle);
}

TEST_F(WidgetTest, AGroupShowsAndHidesEverythingItHolds) {
    DYMenuGroup group(1, 2);
    group.SetActive(false);
    EXPECT_FALSE(group.active);
    EXPECT_FALSE(group.Slider(0).Renderable().active);
    EXPECT_FALSE(group.Button(1).Renderable().active);
    EXPECT_FALSE(group.Button(1).Transform().active);
    EXPECT_FALSE(group.Cursor().Renderable().active);
    group.SetActive(true);
    EXPECT_TRUE(group.active);
    EXPECT_TRUE(group.Slider(0).Renderable().active);
    EXPECT_TRUE(group.Cursor().Transform().active);
}

} // namespace
} // namespace DY
