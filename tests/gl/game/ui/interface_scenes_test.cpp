// The interface scenes with their real batches, shaders and pictures, drawn
// by the real renderer in a GL context under Xvfb: each loads without a
// missing file, a failed shader or a GL error, registers the batches its
// entities name, and draws its widgets where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/app/engine_systems.hpp"
#include "engine/render/renderer.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/ui/credits_scene.hpp"
#include "game/data/controls.hpp"
#include "game/ui/how_to_play_scene.hpp"
#include "game/ui/lose_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "game/ui/options_menu_scene.hpp"
#include "game/ui/options_overlay.hpp"
#include "game/ui/splash_scene.hpp"
#include "game/ui/pausable_test_scene.hpp"
#include "gl/game/ui/interface_gl_fixture.hpp"

namespace DY {
namespace {

using VOREN::rendererSystem;
using VOREN::vec2;

using InterfaceScenesTest = DYTest::DYInterfaceGLTest;

TEST_F(InterfaceScenesTest, TheMainMenuDrawsItsButtonsOnceTheyHaveSlidIn) {
    DYMainMenuScene& menu = EnterQuietly<DYMainMenuScene>();
    EXPECT_EQ(rendererSystem.renderBatches.size(), 5u) << "with the text of its prompts";
    EXPECT_EQ(rendererSystem.computeBatches.size(), 1u);
    // The backdrop stands still so only the widgets change.
    VOREN::gamePaused = true;
    Draw();
    const auto before = Scene();
    Glide(150);
    Draw();
    const auto after = Scene();
    Dump("main_menu");
    ASSERT_NEAR(menu.mainMenu->Button(DYMainMenuScene::Play).Position().x, 0.0f, 1e-3f);
    for (std::uint16_t i = 0; i < DYMainMenuScene::kEntryCount; ++i)
        EXPECT_GT(Change(before, after, menu.mainMenu->Button(i).target, vec2(0.1f, 0.03f)), 30.0) << "button " << i;
    EXPECT_GT(Change(before, after, vec2(0.28f, 0.3f), vec2(0.03f, 0.03f)), 30.0) << "the cursor";
    EXPECT_LT(Change(before, after, vec2(1.3f, -0.7f), vec2(0.2f, 0.1f)), 4.0) << "away from the widgets";
}

TEST_F(InterfaceScenesTest, TheOptionsMenuDrawsLabelsSlidersAndButtons) {
    EnterQuietly<DYOptionsMenuScene>();
    // Five, the Controls page's backdrop and text, and the interface text
    // that names the Graphics row's preset.
    EXPECT_EQ(rendererSystem.renderBatches.size(), 8u);
    VOREN::gamePaused = true;
    Glide(90);
    // The slider batch eases the shown fill toward the value over the
    // frames it draws (its own tests cover that); start it there.
    DYOptionsMenuScene& scene = *Current<DYOptionsMenuScene>();
    for (std::uint16_t i = 0; i < 4; ++i) {
        DYSliderComponent& slider = scene.panel.optionsMenu->Slider(i).Slider();
        slider.displayedValue = slider.value;
    }
    Draw();
    const auto image = Scene();
    Dump("options_menu");
    // A slider at 0.5 shows its left half filled, its right half not.
    const float left = scene.panel.optionsMenu->Slider(1).Transform().position.x - 0.55f * 0.25f;
    const float right = scene.panel.optionsMenu->Slider(1).Transform().position.x + 0.55f * 0.25f;
    EXPECT_GT(Brightness(image, vec2(left, 0.25f), vec2(0.03f, 0.01f)),
              Brightness(image, vec2(right, 0.25f), vec2(0.03f, 0.01f)) + 20.0);
    EXPECT_GT(Brightness(image, vec2(-0.3f, 0.4f), vec2(0.1f, 0.02f)), 40.0) << "the master label";
    EXPECT_GT(Brightness(image, vec2(-0.5f, -0.7f), vec2(0.1f, 0.03f)), 40.0) << "Apply";
}

// The fullscreen switch is a check box: checked it shows a lime square
// whether selected or not, unchecked and selected only its cyan frame; and
// the unsaved-changes prompt stands clear of every row and the yes/no row.
TEST_F(InterfaceScenesTest, TheOptionsSwitchLooksCheckedUnlikeSelectedAndThePromptCoversNoRow) {
    EnterQuietly<DYOptionsMenuScene>();
    VOREN::gamePaused = true;
    Glide(90);
    DYOptionsMenuScene& scene = *Current<DYOptionsMenuScene>();
    DYUISlider& box = scene.panel.optionsMenu->Slider(3);
    const vec2 centre = box.Transform().position;
    auto look = [&](bool checked, bool selected) {
        box.SetValue(checked ? 1.0f : 0.0f);
        box.Slider().displayedValue = box.Slider().value;
        scene.panel.optionsMenu->Cursor().selectedIndex = selected ? 3 : 0;
        scene.panel.optionsMenu->UpdateSelection();
        Draw();
        const auto image = Scene();
        const DYTest::RGBA8 p = image[static_cast<std::size_t>(PixelY(centre.y)) * kW + PixelX(centre.x)];
        return p;
    };
    for (const bool selected : {false, true}) {
        const DYTest::RGBA8 checked = look(true, selected);
        EXPECT_GT(checked.g, 180) << "checked, selected " << selected;
        EXPECT_LT(checked.b, checked.g * 0.6) << "checked is lime, not the selection's cyan; selected " << selected;
    }
    const DYTest::RGBA8 selectedOnly = look(false, true);
    EXPECT_LT(selectedOnly.g, 80) << "a selected, unchecked box is empty inside";
    Dump("options_switch");

    // The prompt, shown and hidden: it changes nothing on the rows nor on
    // the yes/no row.
    scene.panel.confirmMenu->SetActive(true);
    scene.panel.unsavedPrompt.SetActive(false);
    for (std::uint16_t i = 0; i < scene.panel.optionsMenu->sliderCount; ++i) {
        DYSliderComponent& slider = scene.panel.optionsMenu->Slider(i).Slider();
        slider.displayedValue = slider.value; // no fill still easing between the two frames
    }
    Draw();
    const auto without = Scene();
    scene.panel.unsavedPrompt.SetActive(true);
    Draw();
    const auto with = Scene();
    Dump("options_prompt");
    EXPECT_GT(Change(with, without, scene.panel.unsavedPrompt.Transform().position, vec2(0.2f, 0.05f)), 20.0)
        << "the prompt";
    // (Left of the cursor, which may still glide between the two frames.)
    EXPECT_LT(Change(with, without, vec2(-0.175f, 0.05f), vec2(0.625f, 0.4f)), 1.0) << "the rows";
    EXPECT_LT(Change(with, without, vec2(0.0f, -0.7f), vec2(0.8f, 0.06f)), 1.0) << "the yes/no row";
}

// With the designed keys the page is the designed picture; rebound, its caps
// carry the keys in force.
TEST_F(InterfaceScenesTest, HowToPlayShowsTheKeysInForce) {
    LiveBindings().Reset();
    EnterQuietly<DYHowToPlayScene>();
    DYHowToPlayScene& page = *Current<DYHowToPlayScene>();
    Glide(2);
    Draw();
    const auto designed = Scene();
    EXPECT_EQ(page.picture.Sprite().textureIndex, 0.0f);

    ASSERT_TRUE(LiveBindings().BindKey(DYAction::Fire, GLFW_KEY_Z));
    Glide(2);
    Draw();
    const auto rebound = Scene();
    Dump("how_to_play_rebound");
    LiveBindings().Reset();
    EXPECT_EQ(page.picture.Sprite().textureIndex, 1.0f);
    // The Fire cap (SPACE before, Z now) changes; the page's heading does not.
    const vec2 fireCap((230.0f / 1944.0f - 0.5f) * 3.6f, (0.5f - 580.0f / 1134.0f) * 2.1f);
    EXPECT_GT(Change(designed, rebound, fireCap, vec2(0.15f, 0.03f)), 20.0) << "the Fire cap";
    EXPECT_LT(Change(designed, rebound, vec2(0.0f, 0.83f), vec2(0.3f, 0.04f)), 2.0) << "the heading";
}

TEST_F(InterfaceScenesTest, ThePictureScenesShowTheirPictures) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        std::size_t batches;
        int frames;
    };
    WriteConfig("Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n"); // not a first run
    const std::vector<Case> cases = {
        {"splash", [this] { EnterQuietly<DYSplashScene>(); }, 1, 40},
        {"credits", [this] { EnterQuietly<DYCreditsScene>(); }, 2, 40},      // with the final score's text
        {"how_to_play", [this] { EnterQuietly<DYHowToPlayScene>(); }, 2, 2}, // the page and its key labels
        {"lose", [this] { EnterQuietly<DYLoseScene>(); }, 3, 2},             // with the final score's text
    };
    for (const Case& c : cases) {
        c.enter();
        EXPECT_EQ(rendererSystem.renderBatches.size(), c.batches) << c.name;
        Glide(c.frames);
        Draw();
        const auto image = Scene();
        Dump(c.name);
        EXPECT_GT(Brightness(image, vec2(0.0f, 0.0f), vec2(1.5f, 0.9f)), 10.0) << c.name;
        VOREN::VNSceneManager::DestroyCurrentScene();
        rendererSystem.ClearLists();
    }
}

TEST_F(InterfaceScenesTest, TheLoseScreenDrawsBothButtonsAndTheCursor) {
    EnterQuietly<DYLoseScene>();
    Draw();
    const auto withButtons = Scene();
    Current<DYLoseScene>()->loseMenu->SetActive(false);
    Draw();
    const auto without = Scene();
    Dump("lose");
    EXPECT_GT(Change(withButtons, without, vec2(-0.5f, -0.6f), vec2(0.1f, 0.03f)), 30.0) << "Retry";
    EXPECT_GT(Change(withButtons, without, vec2(0.3f, -0.6f), vec2(0.1f, 0.03f)), 30.0) << "Main menu";
    EXPECT_GT(Change(withButtons, without, vec2(-0.22f, -0.6f), vec2(0.03f, 0.03f)), 30.0) << "the cursor";
}

TEST_F(InterfaceScenesTest, TheOptionsOverlayRegistersAfterTheSceneAndDrawsWhenOpen) {
    EnterQuietly<DYTest::DYPausableTestScene>();
    // The scene's one batch, then the overlay's four, lifted to the front of
    // the draw order, then the Controls page's two, drawn last.
    ASSERT_EQ(rendererSystem.renderBatches.size(), 7u);
    EXPECT_EQ(rendererSystem.drawOrder, (std::vector<std::uint8_t>{1, 3, 4, 0, 2, 5, 6}));
    Draw();
    const auto closed = Scene();
    DYTest::DYPausableTestScene& scene = *Current<DYTest::DYPausableTestScene>();
    // The overlay's pictures are made only while it is open.
    DYOptionsPanel& panel = scene.pause.optionsOverlay->panel;
    const auto picturesHeld = [&] {
        return std::vector<bool>{panel.labelBatch->pictures.Textures() != nullptr,
                                 panel.promptBatch->pictures.Textures() != nullptr,
                                 panel.menuButtonBatch->pictures.Textures() != nullptr};
    };
    EXPECT_EQ(picturesHeld(), (std::vector<bool>{false, false, false})) << "closed from the start";
    // Opened as the pause menu's Options opens it: over the options panel,
    // which is drawn before the sliders at the widgets' depth.
    scene.pause.optionsOverlay->SetOpen(true);
    EXPECT_EQ(picturesHeld(), (std::vector<bool>{true, true, true})) << "open";
    scene.pause.panels[1].SetActive(true);
    for (std::uint16_t i = 0; i < 4; ++i) {
        DYSliderComponent& slider = scene.pause.optionsOverlay->panel.optionsMenu->Slider(i).Slider();
        slider.displayedValue = slider.value; // as after the batch has eased it
    }
    Glide(60);
    Draw();
    const auto open = Scene();
    Dump("overlay");
    EXPECT_GT(Change(closed, open, vec2(-0.3f, 0.4f), vec2(0.08f, 0.02f)), 30.0) << "the master label";
    EXPECT_GT(Change(closed, open, scene.pause.optionsOverlay->panel.ApplyButton().Position(), vec2(0.08f, 0.03f)),
              30.0)
        << "Apply";
    // The master slider (0.275 wide at the origin) at 0.5: filled on the
    // left, the dark track on the right, both over the panel.
    EXPECT_GT(Brightness(open, vec2(-0.07f, 0.4f), vec2(0.03f, 0.01f)),
              Brightness(open, vec2(0.07f, 0.4f), vec2(0.03f, 0.01f)) + 60.0)
        << "the slider's fill";

    // Closed, the pictures are given back; opened again, they are made
    // again and the overlay is the same to the pixel.
    scene.pause.optionsOverlay->SetOpen(false);
    EXPECT_EQ(picturesHeld(), (std::vector<bool>{false, false, false})) << "closed again";
    scene.pause.optionsOverlay->SetOpen(true);
    Glide(60);
    Draw();
    EXPECT_EQ(Change(open, Scene(), vec2(0.0f, 0.0f), vec2(1.7f, 1.0f)), 0.0) << "opened again";
}

// Both prompts of both options screens, shown as they open: each shows where
// it stands and leaves every row (label and slider) and the yes/no row as
// they were.
class OptionsPromptsTest : public InterfaceScenesTest {
protected:
    void ExpectPromptsClearOfEveryRow(DYOptionsPanel& panel, const std::string& screen) {
        panel.ApplyButton().SetActive(false);
        panel.LeaveButton().SetActive(false);
        panel.confirmMenu->SetActive(true);
        for (std::uint16_t i = 0; i < panel.optionsMenu->sliderCount; ++i) {
            DYSliderComponent& slider = panel.optionsMenu->Slider(i).Slider();
            slider.displayedValue = slider.value; // no fill still easing between the frames
        }
        VOREN::gamePaused = true; // the backdrop stands still
        Glide(120);
        Draw();
        const auto without = Scene();
        for (DYUIDialog* prompt : {&panel.applyPrompt, &panel.unsavedPrompt}) {
            const std::string name = screen + (prompt == &panel.applyPrompt ? ", apply prompt" : ", unsaved prompt");
            prompt->SetActive(true);
            Draw();
            const auto with = Scene();
            Dump(screen + (prompt == &panel.applyPrompt ? "_apply" : "_unsaved"));
            prompt->SetActive(false);
            EXPECT_GT(Change(with, without, prompt->Transform().position, vec2(0.1f, 0.03f)), 20.0) << name;
            for (std::uint16_t i = 0; i < panel.optionsMenu->sliderCount; ++i) {
                // From the label's left edge past the slider's right end.
                const vec2 label = panel.labels[i].Transform().position;
                const vec2 slider = panel.optionsMenu->Slider(i).Transform().position;
                const float left = label.x - 0.15f, right = slider.x + 0.3f;
                const vec2 centre((left + right) / 2.0f, slider.y), half((right - left) / 2.0f, 0.03f);
                EXPECT_LT(Change(with, without, centre, half), 1.0) << name << " over row " << i;
            }
            const vec2 yes = panel.YesButton().Position(), no = panel.NoButton().Position();
            EXPECT_LT(Change(with, without, (yes + no) * 0.5f, vec2((no.x - yes.x) / 2.0f + 0.1f, 0.04f)), 1.0)
                << name << " over Yes / No";
        }
    }
};

TEST_F(OptionsPromptsTest, ThePromptsStandClearOfEveryRowInTheOverlayAndTheOptionsMenu) {
    DYTest::DYPausableTestScene& stage = EnterQuietly<DYTest::DYPausableTestScene>();
    DYOptionsOverlay& overlay = *stage.pause.optionsOverlay;
    overlay.SetOpen(true);
    stage.pause.panels[1].SetActive(true);
    ExpectPromptsClearOfEveryRow(overlay.panel, "overlay");

    ExpectPromptsClearOfEveryRow(EnterQuietly<DYOptionsMenuScene>().panel, "options_menu");
}

} // namespace
} // namespace DY
