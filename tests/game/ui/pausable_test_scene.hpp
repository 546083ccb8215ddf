// A scene that holds a pause menu as every stage and cutscene holds one (the
// same layout, handlers and overlay) with nothing else in it, so the pause
// menu can be tested in the real frame loop. Its Update records the time
// step it was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/input.hpp"
#include "engine/app/scene.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/scene_batches.hpp"

namespace DYTest {

// Escape toggles the pause flag, as the stages' play handler does.
class DYPauseToggleHandler : public VOREN::VNInputHandler {
public:
    explicit DYPauseToggleHandler(bool* paused) : paused(paused) {}
    void OnKey(GLFWwindow*, int key, int, int action, int) override {
        if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) *paused = !*paused;
    }
    bool* paused;
};

class DYPausableTestScene : public VOREN::VNScene {
public:
    void Load() override {
        // One batch of its own (the panels), so the overlay's come after it
        // as they come after a stage's.
        panelBatch =
            DY::AddSceneRenderBatch<DY::DYUIDialogBatch>(std::vector<std::string>{"resources/Blank_Panel.png"}, true);
        gameInputHandler = std::make_shared<DYPauseToggleHandler>(&pause.paused);
        VOREN::inputHandler = gameInputHandler;
        pause.playInputHandler = gameInputHandler;
        // Everything of the pause menu is drawn by that one batch.
        constexpr DY::DYBatchSlot kPanelBatch{0};
        pause.Build({kPanelBatch, kPanelBatch, kPanelBatch, kPanelBatch});
        pause.CreateInputHandlers();
        pause.BuildOptionsOverlay(VOREN::vec2(0.0f, 0.0f), kPanelBatch);
        pause.PlaceDim(kPanelBatch);
    }
    void Init() override {
        pause.paused = false;
        pause.title.SetShown(false);
    }
    void Update(float dt) override {
        steps.push_back(dt);
        pause.Update();
    }

    std::shared_ptr<DY::DYUIDialogBatch> panelBatch;
    std::shared_ptr<DYPauseToggleHandler> gameInputHandler;
    DY::DYPauseMenu pause;
    std::vector<float> steps;
};

} // namespace DYTest
