// The Load steps the stages and cutscenes share: batches with their image
// lists and registration order, the pause entities, the backgrounds, the
// menu handlers, the options overlay and the draw-order lifts.
#include "game/stages/play_scene.hpp"

#include <algorithm>
#include <array>

#include "engine/app/input.hpp"
#include "engine/app/gamepad.hpp"
#include "engine/app/window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/trail.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/boss_batch.hpp"
#include "game/batches/character_batch.hpp"
#include "game/batches/health_bar_batch.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/particle_batches.hpp"
#include "game/batches/player_batch.hpp"
#include "game/batches/powerup_object_batch.hpp"
#include "game/batches/powerup_ui_batch.hpp"
#include "game/batches/screen_overlay_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/stages/stage_assets.hpp"
#include "game/ui/options_overlay.hpp"

using namespace VOREN;

namespace DY {

namespace A = StageAssets;

// Builds the batches, pause entities and input handlers that the play scenes share, and settles
// the order they are drawn in. A scene's Load calls these steps in sequence: batches are created,
// registered by slot, followed by extras, and the pause and options entities are then built on
// those slots. Two pieces of state tie the steps together: registeredBatches, which hands out slot
// numbers, and the renderer's drawOrder, which the lifting steps rearrange. LiftPauseBatches comes
// last, because it takes a new slot and sorts what is already registered. Without a renderer the
// batch pointers stay null, but slots are still counted and entities still placed.
DYPlayScene::DYPlayScene(const DYPlayBatchLayout& layout_, int backgroundCount_)
    : layout(layout_),
      backgrounds(std::make_unique<DYBackground[]>(backgroundCount_)),
      backgroundCount(backgroundCount_) {}

DYPlayScene::~DYPlayScene() = default;

bool DYPlayScene::RenderingAvailable() { return rendererSystem.Initialised(); }

void DYPlayScene::InstallFocusAndGameInput() {
    VNWindow::SetWindowFocusPtr(this);
    // A pad plugged in or pulled out mid-stage pauses, as losing the focus does.
    VNGamepadInput::connectionCallback = [this](int, bool) { pause.paused = true; };
    // The handler works on this scene's own player and pause flag through pointers, so the pad
    // callback, the pause menu and the play input all see one paused state. The same handler
    // object is shared with the pause menu below.
    gameInputHandler = std::make_shared<DYGameSceneInputHandler>(&player, &pause.paused);
    pause.playInputHandler = gameInputHandler;
    inputHandler = gameInputHandler;
}

void DYPlayScene::CreateBatches(const std::vector<std::string>& backgroundImages, bool scrollBackground,
                                const std::vector<std::string>& playerImages) {
    // Returning here leaves every batch pointer null. The later steps accept that: registration
    // only counts the slot, and SetUpPauseEntities passes over missing pictures.
    if (!RenderingAvailable()) return;
    backgroundBatch = std::make_shared<DYBackgroundBatch>(backgroundImages, scrollBackground);
    characterBatch = std::make_shared<DYCharacterBatch>(A::kCharacterImages);
    powerupObjectBatch = std::make_shared<DYPowerupObjectBatch>(A::kPowerupObjectImages);
    playerBatch = std::make_shared<DYPlayerBatch>(playerImages);
    // The pause menu's own pictures wait for the game to pause.
    menuButtonBatch = std::make_shared<DYMenuButtonBatch>(A::kPauseButtonImages, DYPicturesMade::WhenShown);
    healthBarBatch = std::make_shared<DYHealthBarBatch>();
    powerupUIBatch = std::make_shared<DYPowerupUIBatch>(A::kPowerupSlotImages, std::uint8_t{2});
    // Layouts without a boss slot, such as kStageBatchLayout, leave bossBatch null;
    // whiteSquareBatch below follows the same rule.
    if (layout.boss != kNoBatchSlot) bossBatch = std::make_shared<DYBossBatch>(A::kBossImages);
    darkOverlayBatch = std::make_shared<DYUIDialogBatch>(A::kDarkOverlayImages, true);
    bannerBatch = std::make_shared<DYUIDialogBatch>(A::kBannerImages, true);
    blankPanelBatch = std::make_shared<DYUIDialogBatch>(A::kBlankPanelImages, true, DYPicturesMade::WhenShown);
    confirmLabelBatch = std::make_shared<DYUIDialogBatch>(A::kConfirmLabelImages, true, DYPicturesMade::WhenShown);
    if (layout.whiteSquare != kNoBatchSlot)
        whiteSquareBatch = std::make_shared<DYUIDialogBatch>(A::kWhiteSquareImages, true);
    trailBatch = std::make_shared<VNTrailBatch>();
    exhaustBatch = std::make_shared<DYExhaustComputeBatch>(16u, 512u);
    explosionBatch = std::make_shared<DYExplosionComputeBatch>(128u, 32u);
}

void DYPlayScene::RegisterRenderBatches() {
    // Slot k holds the batch registered k-th.
    std::array<std::shared_ptr<VNRenderingBatch>, 14> byIndex{};
    auto put = [&](DYBatchSlot slot, std::shared_ptr<VNRenderingBatch> batch) {
        // An index of 14 or more is dropped instead of being written past the end of the array.
        if (slot.index < byIndex.size()) byIndex[slot.index] = std::move(batch);
    };
    put(kBackgroundBatch, backgroundBatch);
    put(kCharacterBatch, characterBatch);
    put(kPowerupObjectBatch, powerupObjectBatch);
    put(kPlayerBatch, playerBatch);
    put(kHealthBarBatch, healthBarBatch);
    put(kPowerupUIBatch, powerupUIBatch);
    put(layout.boss, bossBatch);
    put(kDarkOverlayBatch, darkOverlayBatch);
    put(kBannerBatch, bannerBatch);
    put(kTrailBatch, trailBatch);
    put(layout.whiteSquare, whiteSquareBatch);
    put(layout.menuButton, menuButtonBatch);
    put(layout.blankPanel, blankPanelBatch);
    put(layout.confirmLabel, confirmLabelBatch);

    // The confirm label has to hold the layout's highest slot, since the count is taken from it:
    // 11 + 1 = 12 batches for kStageBatchLayout, 13 + 1 = 14 for kBossBatchLayout. A batch in a
    // higher slot would not be registered.
    const std::uint32_t count = layout.confirmLabel.index + 1;
    // Registering in index order makes each returned slot equal k, provided nothing was registered
    // earlier.
    for (std::uint32_t k = 0; k < count; ++k) RegisterExtraBatch(byIndex[k]);
}

DYBatchSlot DYPlayScene::RegisterExtraBatch(std::shared_ptr<VNRenderingBatch> batch) {
    // The number is taken before the check for rendering, so it advances even when nothing is
    // added. After the fourteen batches of kBossBatchLayout the next call returns 14, which is why
    // a scene with fixed slot constants must register its extras in the order of those constants.
    const DYBatchSlot slot{registeredBatches++};
    if (RenderingAvailable() && batch) rendererSystem.AddRenderBatch(std::move(batch));
    return slot;
}

void DYPlayScene::RegisterComputeBatches() {
    if (!RenderingAvailable()) return;
    rendererSystem.AddComputeBatch(exhaustBatch);
    rendererSystem.AddComputeBatch(explosionBatch);
}

void DYPlayScene::SetUpPauseEntities() {
    PlaceDialog(banners[0], kBannerBatch, 0, {0.0f, 0.0f}, {1.0f, 0.75f});
    PlaceDialog(banners[1], kBannerBatch, 1, {0.0f, 0.8f}, {0.6f, 0.35f});

    PlaceDialog(darkOverlay, kDarkOverlayBatch, 0, {0.0f, 0.0f}, {5.0f, 5.0f});
    darkOverlay.SetShown(false);

    pause.Build({layout.menuButton, layout.blankPanel, layout.confirmLabel, kBannerBatch});
    // The pause menu receives plain pointers into the three batches created with WhenShown; they
    // stay valid as long as the batches do. A batch that was not made gives a null entry, which is
    // skipped.
    for (DYBatchPictures* made : {menuButtonBatch ? &menuButtonBatch->pictures : nullptr,
                                  blankPanelBatch ? &blankPanelBatch->pictures : nullptr,
                                  confirmLabelBatch ? &confirmLabelBatch->pictures : nullptr})
        if (made) pause.pictures.push_back(made);
}

void DYPlayScene::PlaceBackgrounds(int count) {
    // A count above backgroundCount is cut to the layers that exist.
    for (int i = 0; i < count && i < backgroundCount; ++i) {
        DYBackground& layer = backgrounds[static_cast<std::size_t>(i)];
        layer.Sprite().textureIndex = static_cast<float>(i);
        // Layer 0 lands at -2.0 and layer 4 at -1.96, so a higher index stands slightly nearer to
        // a camera at positive z.
        layer.Transform().SetPosition(0.0f, 0.0f, static_cast<float>(i) * 0.01f - 2.0f);
    }
    // Layers a scene does not show stay out of the picture.
    for (int i = count; i < backgroundCount; ++i) backgrounds[static_cast<std::size_t>(i)].Renderable().active = false;
}

void DYPlayScene::CreateMenuInputHandlers() { pause.CreateInputHandlers(); }

void DYPlayScene::BuildOptionsOverlay(vec2 centre, DYBatchSlot lastBatch) {
    pause.BuildOptionsOverlay(centre, lastBatch);
    // The overlay's batches do not pass through RegisterExtraBatch, so the counter is moved past
    // them here. With lastBatch 16 and four overlay batches it becomes 21, and the pause dim then
    // gets slot 21 instead of one of the overlay's. The maximum keeps the counter from moving
    // backwards.
    registeredBatches = std::max(registeredBatches, lastBatch.index + 1 + DYOptionsOverlay::kBatchCount);
}

void DYPlayScene::SetDrawOrder(DYBatchSlot batch, std::uint32_t position) const {
    // The draw order stores 8-bit indices, so a larger slot or position is refused before the
    // casts could wrap it onto another batch.
    if (!RenderingAvailable() || batch.index > 0xFF || position > 0xFF) return;
    const auto& order = rendererSystem.drawOrder;
    // A slot that is not in the draw order is left alone, so callers may name a batch that was
    // never registered.
    if (std::find(order.begin(), order.end(), static_cast<std::uint8_t>(batch.index)) == order.end()) return;
    rendererSystem.SetDrawOrder(static_cast<std::uint8_t>(batch.index), static_cast<std::uint8_t>(position));
}

void DYPlayScene::DrawBefore(DYBatchSlot batch, DYBatchSlot before) const {
    if (!RenderingAvailable()) return;
    const auto& order = rendererSystem.drawOrder;
    const auto at = std::find(order.begin(), order.end(), static_cast<std::uint8_t>(before.index));
    // With no such batch to stand before, the order stays unchanged.
    if (at == order.end()) return;
    SetDrawOrder(batch, static_cast<std::uint32_t>(at - order.begin()));
}

void DYPlayScene::LiftPauseBatches(DYBatchSlot overlayBase) {
    SetDrawOrder(layout.menuButton, 1);
    SetDrawOrder(layout.blankPanel, 5);
    SetDrawOrder(layout.confirmLabel, 4);
    // Those three moves leave the overlay's sliders behind the panel batch:
    // drawn after the options panel at the same depth they would not show.
    const bool drawing = RenderingAvailable();
    if (drawing) {
        const auto& order = rendererSystem.drawOrder;
        // The position is searched afresh on every call, because each DrawBefore in the loop below
        // may have shifted the entries.
        auto position = [&](DYBatchSlot batch) {
            return std::find(order.begin(), order.end(), static_cast<std::uint8_t>(batch.index)) - order.begin();
        };
        for (std::uint32_t index = overlayBase.index + 1; index <= overlayBase.index + 4; ++index)
            if (position(DYBatchSlot{index}) > position(layout.blankPanel))
                DrawBefore(DYBatchSlot{index}, layout.blankPanel);
    }

    // The dim behind the pause menu: the whole field is drawn, then dimmed,
    // then the pause menu's batches (in the order above) over it.
    const DYBatchSlot dimBatch =
        RegisterExtraBatch(drawing ? std::make_shared<DYScreenOverlayBatch>(A::kScreenOverlayImages) : nullptr);
    screenOverlayBatch = dimBatch;
    // The dim is placed without a renderer too, so the pause menu has the same entities either
    // way.
    pause.PlaceDim(dimBatch);
    if (!drawing) return;
    std::vector<std::uint8_t> field, pauseBlock;
    for (const std::uint8_t batch : rendererSystem.drawOrder) {
        const DYBatchSlot slot{batch};
        // The base slot belongs to the scene and is excluded: with a base of 16 and four overlay
        // batches, slots 17 to 20 count as overlay.
        const bool overlayBatch =
            batch > overlayBase.index && batch <= overlayBase.index + DYOptionsOverlay::kBatchCount;
        const bool pauseBatch = overlayBatch || slot == layout.menuButton || slot == layout.blankPanel ||
                                slot == layout.confirmLabel || slot == kBannerBatch;
        // Both lists keep the relative order of their batches. The dim is held out here and
        // appended once after the field: an order of field, button, field, panel, dim becomes
        // field, field, dim, button, panel.
        if (slot != dimBatch) (pauseBatch ? pauseBlock : field).push_back(batch);
    }
    field.push_back(static_cast<std::uint8_t>(dimBatch.index));
    field.insert(field.end(), pauseBlock.begin(), pauseBlock.end());
    // The order is replaced only after the loop has finished reading it.
    rendererSystem.drawOrder = std::move(field);
}

} // namespace DY
