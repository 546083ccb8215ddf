// A scene built the way every stage and cutscene builds its pause menu
// (the same members, positions, handlers and overlay), with nothing else in
// it, so the pause step can be tested in the real frame loop. Its Update
// records the time step it was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/input.hpp"
#include "engine/app/scene.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "game/ui/options_overlay.hpp"
#include "game/ui/pause_update.hpp"
#include "game/ui/scene_batches.hpp"
#include "game/ui/widgets.hpp"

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
    DYPausableTestScene()
        : pauseMenu(std::make_unique<DY::DYMenuGroup>(0, 3)), confirmMenu(std::make_unique<DY::DYMenuGroup>(0, 2)) {}

    void Load() override {
        using VOREN::vec2;
        // One batch of its own (the panels), so the overlay's come after it
        // as they come after a stage's.
        panelBatch = DY::AddSceneRenderBatch<DY::DYUIDialogBatch>(
            std::vector<std::string>{"resources/Blank_Panel.png"}, true);
        gameInputHandler = std::make_shared<DYPauseToggleHandler>(&paused);
        VOREN::inputHandler = gameInputHandler;
        banners[2].Transform().SetPosition(0.0f, 0.0f);
        banners[2].Transform().SetScale(0.8f, 0.35f);
        confirmExitLabel.SetActive(false);
        // The stages' pause, options and confirm panels.
        const vec2 panelPlaces[3][2] = {{{0.0f, 0.1f}, {0.5f, 0.7f}},
                                        {{-0.075f, 0.0f}, {0.8f, 1.2f}},
                                        {{0.0f, 0.1f}, {0.8f, 0.5f}}};
        for (int i = 0; i < 3; ++i) {
            DY::DYUIDialog& panel = panels[i];
            panel.Transform().SetPosition(panelPlaces[i][0].x, panelPlaces[i][0].y);
            panel.Transform().SetScale(panelPlaces[i][1].x, panelPlaces[i][1].y);
            panel.SetActive(false);
            panel.SetAlpha(1.0f);
        }
        for (std::uint16_t i = 0; i < 3; ++i) {
            DY::DYMenuButton& button = pauseMenu->Button(i);
            button.PlaceAt(vec2(0.0f, 0.3f - 0.2f * static_cast<float>(i)));
            button.Transform().SetScale(0.25f, 0.25f);
        }
        pauseMenu->Button(0).SetState(DY::Selected);
        const DY::DYMenuButton& resume = pauseMenu->Button(0);
        pauseMenu->Cursor().PlaceAt(vec2(resume.Position().x + resume.Scale().x * 0.8f, resume.Position().y));
        pauseMenu->Cursor().Transform().SetScale(0.1f, 0.1f);
        pauseMenu->Cursor().SetState(DY::Selected);
        pauseMenu->SetActive(false);
        for (std::uint16_t i = 0; i < 2; ++i) {
            DY::DYMenuButton& button = confirmMenu->Button(i);
            button.PlaceAt(vec2(0.35f * static_cast<float>(i) - 0.2f, 0.0f));
            button.Transform().SetScale(0.25f, 0.25f);
        }
        confirmMenu->Cursor().selectedIndex = 1;
        confirmMenu->Cursor().SetState(DY::Selected);
        confirmMenu->UpdateSelection();
        confirmMenu->Cursor().PlaceAt(confirmMenu->Cursor().target);
        confirmMenu->SetActive(false);

        pauseInputHandler = std::make_shared<DY::DYMenuInputHandler>(pauseMenu.get(), false, &paused);
        confirmInputHandler = std::make_shared<DY::DYMenuInputHandler>(confirmMenu.get(), true);
        optionsOverlay = std::make_unique<DY::DYOptionsOverlay>();
        optionsOverlay->Build(vec2(0.0f, 0.0f), vec2(0.5f, 0.5f), pauseInputHandler, 0);
        optionsOverlay->SetOpen(false);
    }
    void Init() override {
        paused = false;
        banners[2].SetShown(false);
    }
    void Update(float dt) override {
        steps.push_back(dt);
        if (paused)
            DY::PauseUpdate(*this);
        else
            DY::RestoreRunningState(*this);
    }

    std::shared_ptr<DY::DYUIDialogBatch> panelBatch;
    std::shared_ptr<DYPauseToggleHandler> gameInputHandler;
    std::shared_ptr<DY::DYMenuInputHandler> pauseInputHandler;
    std::shared_ptr<DY::DYMenuInputHandler> confirmInputHandler;
    std::unique_ptr<DY::DYMenuGroup> pauseMenu;
    std::unique_ptr<DY::DYMenuGroup> confirmMenu;
    DY::DYUIDialog banners[3];
    DY::DYUIDialog confirmExitLabel;
    DY::DYUIDialog panels[3];
    bool paused = false;
    std::unique_ptr<DY::DYOptionsOverlay> optionsOverlay;
    std::vector<float> steps;
};

} // namespace DYTest
