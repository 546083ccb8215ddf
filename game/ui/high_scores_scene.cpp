// The high-score screen.
#include "game/ui/high_scores_scene.hpp"

#include <string>
#include <vector>

#include "engine/app/scene_manager.hpp"
#include "engine/app/window.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/text_batch.hpp"
#include "game/data/high_scores.hpp"
#include "game/flow/scene_flow.hpp"
#include "game/gameplay/run.hpp"
#include "game/ui/scene_batches.hpp"
#include "game/ui/score_hud.hpp"

using namespace VOREN;

namespace DY {

// Shows one difficulty's score table at a time and lets the player step between the tables. Key
// presses only add to a step count and set a leave flag on the handler; the scene's Update takes
// both and resets them, so several presses between two updates add up and opposite ones cancel.
// Update then queues the whole screen as text again. Load has to run first, since Update reads the
// handler without a null check.
void DYHighScoresInputHandler::OnKey(GLFWwindow*, int key, int, int action, int) {
    if (action != GLFW_PRESS) return;
    if (key == GLFW_KEY_LEFT) --shift;
    if (key == GLFW_KEY_RIGHT) ++shift;
    if (key == GLFW_KEY_ESCAPE || key == GLFW_KEY_SPACE || key == GLFW_KEY_ENTER) leave = true;
}

void DYHighScoresScene::Load() {
    VNWindow::SetWindowFocusPtr(this);
    backgroundBatch = AddSceneRenderBatch<DYBackgroundBatch>(
        std::vector<std::string>{"resources/BG_S1_Sky.png", "resources/BG_S1_MG01.png", "resources/BG_S1_FG.png"},
        true);
    textBatch = AddSceneRenderBatch<DYTextBatch>();
    for (int i = 0; i < 3; ++i) {
        DYBackground& layer = backgrounds[i];
        // Slot 0 relies on the backdrop batch being added before the text batch above.
        DrawOnlyIn(layer.Renderable(), DYBatchSlot{0}); // the backdrop batch
        // The index follows the order of the file names given to the batch: 0 is the sky, 2 the
        // foreground.
        layer.Sprite().textureIndex = static_cast<float>(i);
        // Gives the layers depths of -2.00, -1.99 and -1.98, so no two share a plane.
        layer.Transform().SetPosition(0.0f, 0.0f, static_cast<float>(i) * 0.01f - 2.0f);
    }
    // The table of the difficulty last played opens first.
    shown = ThisRun().difficulty;
    // A fresh handler on each load starts with no steps pending and the leave flag down.
    keys = std::make_shared<DYHighScoresInputHandler>();
    inputHandler = keys;
}

void DYHighScoresScene::Update(float) {
    if (keys->leave) {
        // Cleared before the switch is asked for, so one press asks once. The rest of this update
        // still runs afterwards.
        keys->leave = false;
        SceneFlow::ToMainMenu();
    }
    int d = static_cast<int>(shown) + keys->shift;
    keys->shift = 0;
    // Wraps in both directions. The remainder of a negative number is negative in C++, hence the
    // added count: with three difficulties, one step left from 0 gives -1, then -1 + 3 = 2, the
    // last table.
    d = ((d % kDifficultyCount) + kDifficultyCount) % kDifficultyCount;
    shown = static_cast<DYDifficulty>(d);
    // Tested only after the keys are taken, so leaving and switching tables work without a text
    // batch.
    if (!textBatch) return;
    // A slow frame runs several updates before it draws: only the last one's text stays.
    textBatch->Clear();

    DYTextStyle title;
    title.height = 0.11f;
    title.align = DYTextAlign::Centre;
    title.glow = 0.6f;
    title.colour = vec4(1.0f, 0.86f, 0.35f, 1.0f);
    textBatch->Add("HIGH SCORES", vec2(0.0f, 0.72f), title);

    // The three difficulties, the one shown lit.
    DYTextStyle tab;
    tab.height = 0.06f;
    tab.align = DYTextAlign::Centre;
    for (int i = 0; i < kDifficultyCount; ++i) {
        // Compares with the wrapped index, so exactly one tab is lit.
        const bool lit = i == d;
        tab.colour = lit ? vec4(0.0f, 1.0f, 1.0f, 1.0f) : vec4(0.5f, 0.55f, 0.7f, 1.0f);
        tab.glow = lit ? 0.6f : 0.0f;
        const std::string name(kDifficultyTable[i].name);
        textBatch->Add(lit ? "\xE2\x86\x90 " + name + " \xE2\x86\x92" : name,
                       vec2(0.6f * static_cast<float>(i) - 0.6f, 0.56f), tab);
    }

    DYTextStyle row;
    row.height = 0.055f;
    row.colour = vec4(0.94f, 0.96f, 1.0f, 1.0f);
    const auto& entries = HighScores().Entries(shown);
    // With no entries the row loop below does nothing; the title, tabs and hint still appear.
    if (entries.empty()) {
        row.align = DYTextAlign::Centre;
        textBatch->Add("NO SCORES YET", vec2(0.0f, 0.1f), row);
    }
    // Place, initials, score (right-aligned), stage reached, date.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DYHighScore& e = entries[i];
        // Rows go down from 0.4 in steps of 0.095: the tenth (i = 9) sits at -0.455, still above
        // the hint at -0.62.
        const float y = 0.4f - 0.095f * static_cast<float>(i);
        row.colour = i == 0 ? vec4(1.0f, 0.86f, 0.35f, 1.0f) : vec4(0.94f, 0.96f, 1.0f, 1.0f);
        row.glow = i == 0 ? 0.4f : 0.0f;
        // One style serves every column, so the alignment is set again before each text whose side
        // differs. Right-aligned, "1." and "10." end at the same x.
        row.align = DYTextAlign::Right;
        textBatch->Add(std::to_string(i + 1) + ".", vec2(-0.75f, y), row);
        row.align = DYTextAlign::Left;
        textBatch->Add(e.initials, vec2(-0.65f, y), row);
        row.align = DYTextAlign::Right;
        textBatch->Add(FormatScore(e.score), vec2(0.2f, y), row);
        row.align = DYTextAlign::Left;
        // A stage of 4 or more reads as a finished game; 3 gives "STAGE 3".
        textBatch->Add(e.stage >= 4 ? "WON" : "STAGE " + std::to_string(e.stage), vec2(0.3f, y), row);
        textBatch->Add(e.date, vec2(0.75f, y), row);
    }
    DYTextStyle hint;
    hint.height = 0.04f;
    hint.align = DYTextAlign::Centre;
    hint.colour = vec4(0.6f, 0.66f, 0.8f, 1.0f);
    textBatch->Add("LEFT / RIGHT: DIFFICULTY     ESC: BACK", vec2(0.0f, -0.62f), hint);
}

void DYHighScoresScene::Unload() { MenuSceneUnload(); }

// GLFW passes 0 when the window loses the focus, which pauses the audio; any other value resumes
// it.
void DYHighScoresScene::OnWindowFocus(int focused) { audioSystem.SetPaused(focused == 0); }

} // namespace DY
