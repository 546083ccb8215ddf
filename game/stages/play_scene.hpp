// DYPlayScene: what the three stages and the two cutscenes share. The same
// batch set (registered in one of two orders), the player, the pause menu
// (with its options overlay), the play input handler, the hit-flash system,
// and the focus handler that pauses on focus loss.
//
// Batches are only made when a renderer with a GL context is up. Without one
// (the unit tests and the played-through regression run) a scene builds
// every entity, sound and handler and plays exactly as in the game, drawing
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/scene.hpp"
#include "engine/math/math.hpp"
#include "game/batches/play_batch_slots.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/game_scene_input_handler.hpp"
#include "game/gameplay/player.hpp"
#include "game/ui/menu_group.hpp"
#include "game/ui/pause_menu.hpp"
#include "game/ui/widgets.hpp"

namespace VOREN {
class VNRenderingBatch;
class VNTrailBatch;
} // namespace VOREN

namespace DY {

class DYBackgroundBatch;
class DYBossBatch;
class DYCharacterBatch;
class DYExhaustComputeBatch;
class DYExplosionComputeBatch;
class DYHealthBarBatch;
class DYMenuButtonBatch;
class DYPlayerBatch;
class DYPowerupObjectBatch;
class DYPowerupUIBatch;
class DYUIDialogBatch;

// The indices that differ between the two registration orders.
struct DYPlayBatchLayout {
    DYBatchSlot boss;        // kNoBatchSlot: not made
    DYBatchSlot whiteSquare; // kNoBatchSlot: not made
    DYBatchSlot menuButton;
    DYBatchSlot blankPanel;
    DYBatchSlot confirmLabel; // the last of the scene's own batches
};
// Stages 1 and 2: twelve batches, the menu buttons at 6.
inline constexpr DYPlayBatchLayout kStageBatchLayout{kNoBatchSlot, kNoBatchSlot, DYBatchSlot{6}, DYBatchSlot{10},
                                                     DYBatchSlot{11}};
// Stage 3 and the cutscenes: fourteen, with the boss at 6 and the white and
// black squares at 10.
inline constexpr DYPlayBatchLayout kBossBatchLayout{kBossBatch, DYBatchSlot{10}, DYBatchSlot{11}, DYBatchSlot{12},
                                                    DYBatchSlot{13}};

class DYPlayScene : public VOREN::VNScene {
public:
    ~DYPlayScene() override;

    // Whatever way the scene is left (won, lost, skipped, quit while paused),
    // the next scene starts with a running clock and unmuffled channels.
    void Free() override;

    // Focus lost: the scene pauses (its pause menu opens) and all sound
    // stops; focus back: sound resumes, play stays paused.
    void OnWindowFocus(int focused);

    // True when batches can be made: the renderer is up with a GL context.
    static bool RenderingAvailable();

    const DYPlayBatchLayout layout;

    std::shared_ptr<DYHealthBarBatch> healthBarBatch;
    std::shared_ptr<DYBackgroundBatch> backgroundBatch;
    std::shared_ptr<DYCharacterBatch> characterBatch;
    std::shared_ptr<DYPowerupObjectBatch> powerupObjectBatch;
    std::shared_ptr<DYPlayerBatch> playerBatch;
    std::shared_ptr<VOREN::VNTrailBatch> trailBatch;
    std::shared_ptr<DYBossBatch> bossBatch;
    std::shared_ptr<DYPowerupUIBatch> powerupUIBatch;
    std::shared_ptr<DYExhaustComputeBatch> exhaustBatch;
    std::shared_ptr<DYExplosionComputeBatch> explosionBatch;
    std::shared_ptr<DYUIDialogBatch> bannerBatch;
    std::shared_ptr<DYUIDialogBatch> darkOverlayBatch;
    std::shared_ptr<DYUIDialogBatch> blankPanelBatch;
    std::shared_ptr<DYUIDialogBatch> confirmLabelBatch;
    std::shared_ptr<DYMenuButtonBatch> menuButtonBatch;
    std::shared_ptr<DYUIDialogBatch> whiteSquareBatch;

    DYPlayer player;
    std::unique_ptr<DYBackground[]> backgrounds;
    int backgroundCount = 0;
    std::array<DYUIDialog, 2> banners; // stage complete, wave incoming
    DYUIDialog darkOverlay;
    DYPauseMenu pause;
    DYBatchSlot screenOverlayBatch = kNoBatchSlot; // the pause dim's batch: layer 0 the dim, 1 the hit flash

    std::shared_ptr<DYGameSceneInputHandler> gameInputHandler;
    DYHitPulseUpdateSystem hitPulseSystem;

protected:
    DYPlayScene(const DYPlayBatchLayout& layout, int backgroundCount);

    // Load, steps 1 and 2: the focus handler, then the play input handler
    // made current.
    void InstallFocusAndGameInput();
    // Load, step 3: every batch of the layout with its images. The player's
    // pictures and the backgrounds differ between scenes.
    void CreateBatches(const std::vector<std::string>& backgroundImages, bool scrollBackground,
                       const std::vector<std::string>& playerImages);
    // Load, step 4: the render batches in index order, then the two
    // particle batches (exhaust 0, explosion 1).
    void RegisterRenderBatches();
    void RegisterComputeBatches();
    // Appends a further batch; returns its slot (counted without rendering
    // too, so the slots after it stay the same).
    DYBatchSlot RegisterExtraBatch(std::shared_ptr<VOREN::VNRenderingBatch> batch);
    // The pause entities of Load step 6: banners, dark overlay and the pause
    // menu, all hidden.
    void SetUpPauseEntities();
    // Load step 7: layer i at textureIndex i, (0, 0), depth i x 0.01 - 2.
    void PlaceBackgrounds(int count);
    // Load steps 8 and 9: the pause menu's handlers, then its options
    // overlay built after the scene's last batch and closed.
    void CreateMenuInputHandlers();
    void BuildOptionsOverlay(VOREN::vec2 centre, DYBatchSlot lastBatch);
    // Load step 10: the menu buttons, panels and confirm label drawn over
    // everything else at their depth; then every batch of the options
    // overlay (the four after overlayBase) over the panels it sits on. Then
    // the pause dim's batch is registered, and the pause menu's batches (the
    // banners' among them, for the pause title) move to the end of the draw
    // order, after the dim, in the order they had.
    void LiftPauseBatches(DYBatchSlot overlayBase);
    void SetDrawOrder(DYBatchSlot batch, std::uint32_t position) const;
    // Moves batch to just before `before` in the draw order.
    void DrawBefore(DYBatchSlot batch, DYBatchSlot before) const;

private:
    std::uint32_t registeredBatches = 0;
};

} // namespace DY
