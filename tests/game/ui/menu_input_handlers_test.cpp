// The key rules of the menu and options handlers, fed as GLFW delivers key
// events (press 1, repeat 2, release 0).
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/menu_group.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "support/sound_sandbox.hpp"
#include "ui_fixture.hpp"

namespace DY {
namespace {

// Feeds key events straight into the menu and options handlers, with no frame loop in between, and
// reads the outcome from what they act on. A test builds a DYMenuGroup, gives its address to a
// handler, then checks the group's selected index, button states and slider values. The flag
// passed by pointer (paused or changed) shows whether the handler toggled or altered something,
// and the playing channels show which sound it started. The options tests reuse this fixture, with
// a group and handler rebuilt for each test.
class MenuInputHandlerTest : public DYTest::DYUITest {
protected:
    // Window, scancode and modifiers are passed as null or zero, so these tests exercise rules
    // that depend on the key and the action alone.
    static void Key(VOREN::VNInputHandler& handler, int key, int action = GLFW_PRESS) {
        handler.OnKey(nullptr, key, 0, action, 0);
    }
};

TEST_F(MenuInputHandlerTest, VerticalMenuWrapsBothWaysAndClicksOnEveryMove) {
    // No sliders and three buttons, so item indices and button indices are the same here: Up from
    // 0 wraps to 2.
    DYMenuGroup group(0, 3);
    DYMenuInputHandler handler(&group, false);

    Key(handler, GLFW_KEY_UP);
    EXPECT_EQ(group.SelectedIndex(), 2);
    EXPECT_EQ(group.Button(2).State(), Selected);
    EXPECT_EQ(group.Button(0).State(), Idle);
    EXPECT_EQ(DYTest::ChannelsPlaying(group.Cursor().id, 0), 1);

    Key(handler, GLFW_KEY_DOWN);
    EXPECT_EQ(group.SelectedIndex(), 0);
    Key(handler, GLFW_KEY_DOWN);
    Key(handler, GLFW_KEY_DOWN);
    EXPECT_EQ(group.SelectedIndex(), 2);

    // Left and Right belong to horizontal menus.
    Key(handler, GLFW_KEY_LEFT);
    Key(handler, GLFW_KEY_RIGHT);
    EXPECT_EQ(group.SelectedIndex(), 2);
}

TEST_F(MenuInputHandlerTest, HorizontalMenuUsesLeftAndRightOnly) {
    DYMenuGroup group(0, 2);
    DYMenuInputHandler handler(&group, true);
    Key(handler, GLFW_KEY_DOWN);
    Key(handler, GLFW_KEY_UP);
    EXPECT_EQ(group.SelectedIndex(), 0);
    Key(handler, GLFW_KEY_LEFT); // wraps from the first to the last
    EXPECT_EQ(group.SelectedIndex(), 1);
    Key(handler, GLFW_KEY_RIGHT); // and back round
    EXPECT_EQ(group.SelectedIndex(), 0);
}

TEST_F(MenuInputHandlerTest, RepeatsAndReleasesNeverMoveActivateOrToggle) {
    DYMenuGroup group(0, 3);
    bool paused = true;
    DYMenuInputHandler handler(&group, false, &paused);
    // Two actions times five keys gives ten events, none of which may leave a trace in the
    // selection, the flag or the cursor's sound.
    for (const int action : {GLFW_REPEAT, GLFW_RELEASE}) {
        for (const int key : {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_ESCAPE})
            Key(handler, key, action);
    }
    EXPECT_EQ(group.SelectedIndex(), 0);
    EXPECT_NE(group.Button(0).State(), Activated);
    EXPECT_TRUE(paused);
    EXPECT_EQ(DYTest::ChannelsPlaying(group.Cursor().id, 0), 0);
}

TEST_F(MenuInputHandlerTest, SpaceOrEnterActivatesTheSelectedButtonWithItsSoundAndEscapeToggles) {
    DYMenuGroup group(0, 3);
    bool paused = true;
    // The third argument is the flag that Escape flips; the handler writes through the pointer, so
    // the local must outlive it.
    DYMenuInputHandler handler(&group, false, &paused);
    Key(handler, GLFW_KEY_DOWN);
    Key(handler, GLFW_KEY_SPACE);
    EXPECT_EQ(group.Button(1).State(), Activated);
    EXPECT_EQ(DYTest::ChannelsPlaying(group.Button(1).id, 0), 1);
    // An activated button does not hold the selection: Down still moves on from 1 to 2.
    Key(handler, GLFW_KEY_DOWN);
    Key(handler, GLFW_KEY_ENTER);
    EXPECT_EQ(group.Button(2).State(), Activated);

    Key(handler, GLFW_KEY_ESCAPE);
    EXPECT_FALSE(paused);
    Key(handler, GLFW_KEY_ESCAPE);
    EXPECT_TRUE(paused);

    DYMenuInputHandler noTarget(&group, true);
    Key(noTarget, GLFW_KEY_ESCAPE); // nothing to toggle and no back button: nothing happens
    EXPECT_TRUE(paused);
    EXPECT_EQ(group.SelectedIndex(), 2);
}

// Escape answers a prompt's No or presses a menu's Exit from wherever the
// cursor stands, with the button's sound, as if it had been chosen.
TEST_F(MenuInputHandlerTest, EscapeSelectsAndPressesTheBackButton) {
    DYMenuGroup prompt(0, 2);
    // No flag to toggle, and 1 as the back button. The selection starts at 0, so Escape has to
    // move it as well as press.
    DYMenuInputHandler handler(&prompt, true, nullptr, 1);
    Key(handler, GLFW_KEY_ESCAPE);
    EXPECT_EQ(prompt.SelectedIndex(), 1);
    EXPECT_EQ(prompt.Button(1).State(), Activated);
    EXPECT_EQ(prompt.Button(0).State(), Idle);
    EXPECT_EQ(DYTest::ChannelsPlaying(prompt.Button(1).id, 0), 1);

    DYMenuGroup menu(0, 5);
    DYMenuInputHandler menuHandler(&menu, false, nullptr, 4);
    Key(menuHandler, GLFW_KEY_DOWN);
    // The release must leave the selection at 1; the press that follows jumps straight from 1 to
    // 4, past the buttons between.
    Key(menuHandler, GLFW_KEY_ESCAPE, GLFW_RELEASE);
    EXPECT_EQ(menu.SelectedIndex(), 1);
    Key(menuHandler, GLFW_KEY_ESCAPE);
    EXPECT_EQ(menu.SelectedIndex(), 4);
    EXPECT_EQ(menu.Button(4).State(), Activated);

    // A back button the menu does not have is ignored.
    DYMenuInputHandler outOfRange(&prompt, true, nullptr, 7);
    // The first Escape left this button Activated. Putting it back to Selected makes an unwanted
    // press visible.
    prompt.Button(1).SetState(Selected);
    Key(outOfRange, GLFW_KEY_ESCAPE);
    EXPECT_EQ(prompt.Button(1).State(), Selected);
}

// The options layout: four sliders (the last the fullscreen switch), then
// two buttons; six items.
class OptionsInputHandlerTest : public MenuInputHandlerTest {
protected:
    void SetUp() override {
        MenuInputHandlerTest::SetUp();
        group = std::make_unique<DYMenuGroup>(4, 2);
        for (std::uint16_t i = 0; i < 4; ++i) {
            group->Slider(i).Slider().minValue = 0.0f;
            group->Slider(i).Slider().maxValue = 1.0f;
            group->Slider(i).SetValue(0.5f);
        }
        // The switch starts off, unlike the volumes at 0.5, because it is on or off by being
        // non-zero or exactly zero.
        group->Slider(3).SetValue(0.0f);
        // The handler takes raw pointers to the group and the flag, so the group has to exist
        // first.
        handler = std::make_unique<DYOptionsInputHandler>(group.get(), &changed);
    }
    void TearDown() override {
        // Reverse of SetUp: the handler goes before the group it points to, and the base fixture
        // is torn down last.
        handler.reset();
        group.reset();
        MenuInputHandlerTest::TearDown();
    }
    // Hides the base class's static Key, hence the qualified call, and always aims at this
    // fixture's handler.
    void Key(int key, int action = GLFW_PRESS) { MenuInputHandlerTest::Key(*handler, key, action); }
    void Select(std::uint16_t i) {
        // Sets the index directly and then refreshes the group, so a test can start from any row
        // without relying on the key rules it is checking.
        group->Cursor().selectedIndex = i;
        group->UpdateSelection();
    }

    std::unique_ptr<DYMenuGroup> group;
    std::unique_ptr<DYOptionsInputHandler> handler;
    // Raised by the handler when a value changes. A test that checks it more than once clears it
    // itself.
    bool changed = false;
};

TEST_F(OptionsInputHandlerTest, WalksTheColumnAsTheLayoutAsks) {
    std::vector<int> walk = {group->SelectedIndex()};
    for (int i = 0; i < 5; ++i) {
        Key(GLFW_KEY_DOWN);
        walk.push_back(group->SelectedIndex());
    }
    // The fifth Down leaves item 4 for 0 and skips 5, because the two buttons share one row of the
    // column.
    EXPECT_EQ(walk, (std::vector<int>{0, 1, 2, 3, 4, 0}));

    Select(4);
    Key(GLFW_KEY_RIGHT);
    EXPECT_EQ(group->SelectedIndex(), 5);
    Key(GLFW_KEY_RIGHT); // the end of the row
    EXPECT_EQ(group->SelectedIndex(), 5);
    Key(GLFW_KEY_DOWN); // from the last button too
    EXPECT_EQ(group->SelectedIndex(), 0);

    struct Case {
        std::uint16_t from;
        int key;
        std::uint16_t to;
    };
    // Up from either button reaches the last slider, 3. Up from the top lands on 5, the last
    // button, although Down enters the row at 4. Left stops at 4 instead of wrapping or climbing
    // to a slider.
    for (const Case c : {Case{4, GLFW_KEY_UP, 3}, Case{5, GLFW_KEY_UP, 3}, Case{0, GLFW_KEY_UP, 5},
                         Case{2, GLFW_KEY_UP, 1}, Case{5, GLFW_KEY_LEFT, 4}, Case{4, GLFW_KEY_LEFT, 4}}) {
        Select(c.from);
        Key(c.key);
        EXPECT_EQ(group->SelectedIndex(), c.to) << "from " << c.from << " key " << c.key;
    }
    EXPECT_FALSE(changed) << "moving changes no value";
}

TEST_F(OptionsInputHandlerTest, LeftAndRightStepAVolumeByATenthWithinItsRange) {
    Select(1);
    group->Slider(1).SetValue(0.95f);
    Key(GLFW_KEY_RIGHT);
    // 0.95 plus 0.1 would be 1.05; the step is cut to the maximum, so an exact comparison holds.
    // Likewise 0.05 minus 0.1 below ends at exactly 0.
    EXPECT_EQ(group->Slider(1).Value(), 1.0f);
    EXPECT_TRUE(changed);
    Key(GLFW_KEY_RIGHT);
    EXPECT_EQ(group->Slider(1).Value(), 1.0f);

    group->Slider(1).SetValue(0.05f);
    Key(GLFW_KEY_LEFT);
    EXPECT_EQ(group->Slider(1).Value(), 0.0f);

    group->Slider(1).SetValue(0.5f);
    Key(GLFW_KEY_RIGHT, GLFW_REPEAT); // a held key steps once
    Key(GLFW_KEY_RIGHT, GLFW_RELEASE);
    EXPECT_EQ(group->Slider(1).Value(), 0.5f);
    EXPECT_EQ(group->Slider(0).Value(), 0.5f) << "only the selected slider moves";
}

TEST_F(OptionsInputHandlerTest, SpaceOrEnterFlipsTheSwitchAndOnlyAnExactZeroTurnsItOn) {
    Select(3);
    for (const int key : {GLFW_KEY_SPACE, GLFW_KEY_ENTER}) {
        for (const auto& [before, after] :
             std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0001f, 0.0f}}) {
            group->Slider(3).SetValue(before);
            // Cleared before each press, so the check below speaks for this press and not an
            // earlier one.
            changed = false;
            Key(key);
            EXPECT_EQ(group->Slider(3).Value(), after) << before << " key " << key;
            EXPECT_TRUE(changed);
        }
    }
    changed = false;
    group->Slider(3).SetValue(1.0f);
    Key(GLFW_KEY_LEFT);
    Key(GLFW_KEY_RIGHT);
    EXPECT_EQ(group->Slider(3).Value(), 1.0f);
    // Left followed by Right could cancel out in the value, so the flag is checked too.
    EXPECT_FALSE(changed);
    EXPECT_EQ(group->SelectedIndex(), 3);
}

TEST_F(OptionsInputHandlerTest, SpaceActivatesAButtonButNotAVolumeSlider) {
    Select(0);
    Key(GLFW_KEY_SPACE);
    EXPECT_EQ(group->Slider(0).Value(), 0.5f);
    EXPECT_FALSE(changed);

    Select(5);
    Key(GLFW_KEY_SPACE);
    // Items count the four sliders first, so item 5 is Button(1) and item 4 is Button(0).
    EXPECT_EQ(group->Button(1).State(), Activated);
    EXPECT_EQ(group->Button(0).State(), Idle);
    Select(4);
    Key(GLFW_KEY_ENTER);
    EXPECT_EQ(group->Button(0).State(), Activated);
    EXPECT_FALSE(changed);
}

// Escape leaves from any row: Back (the last button) is selected and pressed,
// and no value changes on the way.
TEST_F(OptionsInputHandlerTest, EscapePressesBackFromAnyRow) {
    for (const std::uint16_t from : {0, 3, 4, 5}) {
        Select(from);
        changed = false;
        Key(GLFW_KEY_ESCAPE);
        EXPECT_EQ(group->SelectedIndex(), 5) << "from " << from;
        EXPECT_EQ(group->Button(1).State(), Activated) << "from " << from;
        // Holds for row 3 as well: Escape on the switch leaves without flipping it.
        EXPECT_EQ(group->Slider(3).Value(), 0.0f);
        EXPECT_FALSE(changed);
    }
}

} // namespace
} // namespace DY
