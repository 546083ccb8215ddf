// The binding table: its defaults against the game's designed keys, what a
// rebinding moves, and its lines in config.ini (round trip, an older
// build's file, broken and clashing lines).
#include "game/data/controls.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_test_files.hpp"
#include "game/data/settings.hpp"
#include "game/gameplay/action_input.hpp"

namespace DY {
namespace {

using test::ReadText;
using test::ScratchFolder;

class MemoryLiveSettings : public DYLiveSettings {
public:
    float MasterVolume() const override { return 0.5f; }
    float BgmVolume() const override { return 0.5f; }
    float SfxVolume() const override { return 0.5f; }
    bool Fullscreen() const override { return false; }
    void SetMasterVolume(float) override {}
    void SetBgmVolume(float) override {}
    void SetSfxVolume(float) override {}
    void SetFullscreen(bool) override {}
    void ResetCameraAspect() override {}
};

// Each key the game reads today, on the screen that reads it, and what it
// must stand for with the default table: the player's keys, the stage's
// Escape, and the menus' arrows, Enter, Space and Escape.
TEST(Controls, DefaultsAreTheDesignedKeysOnEveryScreen) {
    const DYBindings defaults = DYBindings::Defaults();
    struct Case {
        int key;
        DYInputScreen screen;
        std::vector<DYAction> actions;
    };
    const Case cases[] = {
        {GLFW_KEY_UP, DYInputScreen::Play, {DYAction::SteerUp}},
        {GLFW_KEY_DOWN, DYInputScreen::Play, {DYAction::SteerDown}},
        {GLFW_KEY_LEFT, DYInputScreen::Play, {DYAction::SteerLeft}},
        {GLFW_KEY_RIGHT, DYInputScreen::Play, {DYAction::SteerRight}},
        {GLFW_KEY_SPACE, DYInputScreen::Play, {DYAction::Fire}},
        {GLFW_KEY_E, DYInputScreen::Play, {DYAction::SwitchPolarity}},
        {GLFW_KEY_Q, DYInputScreen::Play, {DYAction::RadialBurst}},
        {GLFW_KEY_W, DYInputScreen::Play, {DYAction::BlackHole}},
        {GLFW_KEY_ESCAPE, DYInputScreen::Play, {DYAction::Pause}},
        {GLFW_KEY_ENTER, DYInputScreen::Play, {}},
        {GLFW_KEY_BACKSPACE, DYInputScreen::Play, {}}, // the stage's own key
        {GLFW_KEY_UP, DYInputScreen::Menu, {DYAction::SteerUp}},
        {GLFW_KEY_DOWN, DYInputScreen::Menu, {DYAction::SteerDown}},
        {GLFW_KEY_LEFT, DYInputScreen::Menu, {DYAction::SteerLeft}},
        {GLFW_KEY_RIGHT, DYInputScreen::Menu, {DYAction::SteerRight}},
        {GLFW_KEY_ENTER, DYInputScreen::Menu, {DYAction::Confirm}},
        {GLFW_KEY_SPACE, DYInputScreen::Menu, {DYAction::Confirm}},
        {GLFW_KEY_ESCAPE, DYInputScreen::Menu, {DYAction::Back}},
        {GLFW_KEY_KP_ENTER, DYInputScreen::Menu, {}},
        {GLFW_KEY_E, DYInputScreen::Menu, {}},
        {GLFW_KEY_Q, DYInputScreen::Menu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyConfigName(c.key) + (c.screen == DYInputScreen::Play ? " in play" : " in menus"));
        DYActionState expected;
        for (const DYAction a : c.actions) expected.Set(a);
        EXPECT_EQ(KeyActions(c.key, c.screen, defaults), expected);
    }
}

TEST(Controls, RebindingSwapsWithinAScreenOnly) {
    DYBindings b = DYBindings::Defaults();

    // Z is free: Fire takes it, nothing else moves.
    ASSERT_TRUE(b.BindKey(DYAction::Fire, GLFW_KEY_Z));
    EXPECT_EQ(b[DYAction::Fire].key, GLFW_KEY_Z);
    // E belongs to Switch polarity, which gets Z in exchange.
    ASSERT_TRUE(b.BindKey(DYAction::Fire, GLFW_KEY_E));
    EXPECT_EQ(b[DYAction::Fire].key, GLFW_KEY_E);
    EXPECT_EQ(b[DYAction::SwitchPolarity].key, GLFW_KEY_Z);
    // Enter is Confirm's, but Confirm is a menu action and Fire a play one.
    ASSERT_TRUE(b.BindKey(DYAction::Fire, GLFW_KEY_ENTER));
    EXPECT_EQ(b[DYAction::Confirm].key, GLFW_KEY_ENTER);
    // Steering is read on both screens: it swaps with Fire in play and with
    // Confirm in the menus, and both take Up.
    ASSERT_TRUE(b.BindKey(DYAction::SteerUp, GLFW_KEY_ENTER));
    EXPECT_EQ(b[DYAction::SteerUp].key, GLFW_KEY_ENTER);
    EXPECT_EQ(b[DYAction::Fire].key, GLFW_KEY_UP);
    EXPECT_EQ(b[DYAction::Confirm].key, GLFW_KEY_UP);
    EXPECT_TRUE(RepairBindingConflicts(b).empty());

    // Pad buttons swap the same way: A is Fire's in play and Confirm's in menus.
    ASSERT_TRUE(b.BindPadButton(DYAction::SwitchPolarity, GLFW_GAMEPAD_BUTTON_A));
    EXPECT_EQ(b[DYAction::Fire].padButton, GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(b[DYAction::Confirm].padButton, GLFW_GAMEPAD_BUTTON_A);

    b.Reset();
    EXPECT_EQ(b, DYBindings::Defaults());
}

TEST(Controls, KeysTheGameKeepsAreNeverHandedOut) {
    DYBindings b = DYBindings::Defaults();
    for (const int key :
         {GLFW_KEY_ESCAPE, GLFW_KEY_F, GLFW_KEY_BACKSPACE, GLFW_KEY_L, GLFW_KEY_K, GLFW_KEY_UNKNOWN, 9999}) {
        EXPECT_FALSE(b.BindKey(DYAction::Fire, key)) << key;
    }
    EXPECT_FALSE(b.BindPadButton(DYAction::Fire, GLFW_GAMEPAD_BUTTON_LAST + 1));
    // Pause holds Escape: taking Fire's Space would hand Escape to Fire.
    EXPECT_FALSE(b.BindKey(DYAction::Pause, GLFW_KEY_SPACE));
    EXPECT_EQ(b, DYBindings::Defaults());
    // A free key is fine, and Escape still pauses besides (action_input.hpp).
    EXPECT_TRUE(b.BindKey(DYAction::Pause, GLFW_KEY_P));
    EXPECT_TRUE(KeyActions(GLFW_KEY_ESCAPE, DYInputScreen::Play, b).Has(DYAction::Pause));
}

TEST(Controls, KeyAndButtonNamesReadBack) {
    for (int key = 0; key <= GLFW_KEY_LAST; ++key) {
        const std::string name = KeyConfigName(key);
        if (name.empty()) continue;
        EXPECT_EQ(name.find(' '), std::string::npos) << name;
        EXPECT_EQ(KeyFromConfigName(name), key) << name;
    }
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b) EXPECT_EQ(PadButtonFromConfigName(PadButtonConfigName(b)), b);
    EXPECT_EQ(KeyFromConfigName("space"), -1); // names are case-sensitive, like the other keys of the file
}

struct Loaded {
    SettingsSnapshot snapshot;
    std::string messages;
};

Loaded LoadText(const std::string& text) {
    ScratchFolder folder;
    const std::string path = folder.Write("config.ini", text);
    MemoryLiveSettings live;
    Loaded out;
    testing::internal::CaptureStderr();
    LoadSettings(out.snapshot, path, live);
    out.messages = testing::internal::GetCapturedStderr();
    return out;
}

TEST(ControlsFile, RebindingsRoundTripAndDefaultsStayOffTheFile) {
    ScratchFolder folder;
    const std::string path = folder.Path("config.ini");
    MemoryLiveSettings live;
    SettingsSnapshot saved;
    ASSERT_TRUE(SaveSettings(saved, path, live));
    EXPECT_EQ(ReadText(path), "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n");

    SettingsExtras extras;
    extras.bindings.BindKey(DYAction::Fire, GLFW_KEY_Z);
    extras.bindings.BindKey(DYAction::SwitchPolarity, GLFW_KEY_X);
    extras.bindings.BindPadButton(DYAction::RadialBurst, GLFW_GAMEPAD_BUTTON_Y);
    live.SetExtras(extras);
    ASSERT_TRUE(SaveSettings(saved, path, live));
    const std::string text = ReadText(path);
    EXPECT_EQ(text,
              "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n"
              "ControlFire: Z A\nControlSwitchPolarity: X B\nControlRadialBurst: Q Y\n");

    const Loaded back = LoadText(text);
    EXPECT_EQ(back.snapshot.extras.bindings, extras.bindings);
    EXPECT_EQ(back.messages, "");

    // An older build's four lines read as the defaults, without a word.
    const Loaded old = LoadText("Master: 0.25\nBGM: 1\nSFX: 0\nFullscreen: 1\n");
    EXPECT_EQ(old.snapshot.extras.bindings, DYBindings::Defaults());
    EXPECT_EQ(old.messages, "");
}

TEST(ControlsFile, ABrokenLineLeavesItsActionAtTheDefaultAndSaysSo) {
    const std::string four = "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n";
    const struct {
        const char* line;
        const char* named; // in the message
    } cases[] = {
        {"ControlFire: Blorp A", "Blorp"},         // no such key
        {"ControlFire: Z Triangle", "Triangle"},   // no such button
        {"ControlFire: Z", "\"Z\""},               // the button is missing
        {"ControlFire: Z A extra", "extra"},       // one word too many
        {"ControlFire:", "ControlFire"},           // nothing at all
        {"ControlFire: Escape A", "Escape"},       // the game's own key
        {"ControlFire: \x01\x7f A", "\\x01\\x7f"}, // control bytes shown, not printed raw
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Loaded loaded = LoadText(four + c.line + "\nControlBlackHole: V RB\n");
        const DYBindings& b = loaded.snapshot.extras.bindings;
        EXPECT_EQ(b[DYAction::Fire], DYBindings::Defaults()[DYAction::Fire]);
        EXPECT_EQ(b[DYAction::BlackHole], (DYBinding{GLFW_KEY_V, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER}))
            << "nothing else is lost";
        EXPECT_NE(loaded.messages.find("config.ini"), std::string::npos) << loaded.messages;
        EXPECT_NE(loaded.messages.find(c.named), std::string::npos) << loaded.messages;
        EXPECT_EQ(std::count(loaded.messages.begin(), loaded.messages.end(), '\n'), 1) << loaded.messages;
    }
}

TEST(ControlsFile, HandEditedClashesAreRepaired) {
    const std::string four = "Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n";
    // Fire and Black hole both on Z: Fire, earlier in the table, keeps it.
    Loaded loaded = LoadText(four + "ControlBlackHole: Z RB\nControlFire: Z A\n");
    EXPECT_EQ(loaded.snapshot.extras.bindings[DYAction::Fire].key, GLFW_KEY_Z);
    EXPECT_EQ(loaded.snapshot.extras.bindings[DYAction::BlackHole].key, GLFW_KEY_W);
    EXPECT_NE(loaded.messages.find("ControlBlackHole"), std::string::npos) << loaded.messages;


    // A play and a menu action may share: Fire on Enter is no clash.
    loaded = LoadText(four + "ControlFire: Enter A\n");
    EXPECT_EQ(loaded.snapshot.extras.bindings[DYAction::Fire].key, GLFW_KEY_ENTER);
    EXPECT_EQ(loaded.messages, "");

    // Fire takes W and Black hole's default is W as well: no way out but
    // the whole default table.
    loaded = LoadText(four + "ControlFire: W A\nControlBlackHole: W RB\n");
    EXPECT_EQ(loaded.snapshot.extras.bindings, DYBindings::Defaults());
    EXPECT_NE(loaded.messages.find("default controls"), std::string::npos) << loaded.messages;
}

} // namespace
} // namespace DY
