// The lose screen that follows a stage in which the player's health reached
// 0: a still picture, the lose music, and Retry (the same stage again from
// its start) or Main menu, chosen with Left / Right and Space or Enter. The
// run's final score is shown under them; a score that makes the table asks
// for initials first, with the buttons hidden until they are entered.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/scene.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/menu_input_handlers.hpp"
#include "game/ui/initials_entry.hpp"
#include "game/ui/widgets.hpp"

namespace DY {

class DYBackgroundBatch;
class DYMenuButtonBatch;
class DYTextBatch;

class DYLoseScene : public VOREN::VNScene {
public:
    enum Button : std::uint16_t { Retry = 0, MainMenu = 1 };

    DYLoseScene();
    ~DYLoseScene() override;

    void Load() override;
    void Init() override;
    void Update(float dt) override;
    // Losing the focus pauses every sound; regaining it resumes them.
    void OnWindowFocus(int focused);

    std::shared_ptr<DYMenuInputHandler> menuInputHandler;
    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    std::shared_ptr<DYMenuButtonBatch> menuButtonBatch;
    std::unique_ptr<DYMenuGroup> loseMenu; // Retry, Main menu
    DYBackground background;
    std::uint64_t bgm = 0;
    std::shared_ptr<DYTextBatch> textBatch;
    DYRunEnding ending;
    float time = 0.0f;
};

} // namespace DY
