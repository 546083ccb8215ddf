// Losing and retrying with the real scenes: stage 1 with all its batches in a
// real GL context, its player's health run out, the lose screen, Retry
// (Space, fed through the input callbacks), stage 1 made anew from its
// first wave, lost again, Retry again, and the lose screen's Main menu. The
// frames run at a fixed 1/60 s; most of them are not drawn.
#include <gtest/gtest.h>

#include "game/gameplay/character_components.hpp"
#include "game/stages/game_scene.hpp"

#include "game/ui/lose_scene.hpp"
#include "game/ui/main_menu_scene.hpp"
#include "gl/game/ui/interface_gl_fixture.hpp"

namespace DY {
namespace {

using LoseRetryTest = DYTest::DYInterfaceGLTest;

TEST_F(LoseRetryTest, RetryReplaysTheLostStageTwiceThenMainMenu) {
    EnterQuietly<DYGameScene>();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        DYGameScene* stage = Current<DYGameScene>();
        ASSERT_NE(stage, nullptr) << "attempt " << attempt;
        // A fresh run: full health, the first wave.
        DYHealthComponent* health = VOREN::GetComponent<DYHealthComponent>(stage->player.id);
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->health, 100.0f) << "attempt " << attempt;
        EXPECT_EQ(stage->waveManager.currentWave, 0) << "attempt " << attempt;
        Glide(30);
        Draw();
        health->health = 0.0f;
        Glide(58); // the ship's burst and the beat after it, not drawn
        const int frames = this->frames->RunUntil([] { return Current<DYLoseScene>() != nullptr; }, 10);
        ASSERT_NE(Current<DYLoseScene>(), nullptr) << "attempt " << attempt << " after " << frames << " frames";
        Draw();
        if (attempt < 3) {
            this->frames->Tap(GLFW_KEY_SPACE); // Retry is selected
            this->frames->RunUntil([] { return Current<DYGameScene>() != nullptr; }, 5);
        }
    }
    this->frames->Tap(GLFW_KEY_RIGHT);
    this->frames->Tap(GLFW_KEY_SPACE);
    this->frames->RunUntil([] { return Current<DYMainMenuScene>() != nullptr; }, 5);
    EXPECT_NE(Current<DYMainMenuScene>(), nullptr);
    Draw();
}

} // namespace
} // namespace DY
