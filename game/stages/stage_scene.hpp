// DYStageScene: the design the three stages share. Load builds the batches,
// the HUD (health bar, two power-up slot displays), the pause entities, the
// backgrounds and the wave director on the stage's level; Init resets the
// run, so a retried stage starts like a fresh one; Update drives the wave
// director, the player, the power-ups and the HUD, runs the pause menu, and
// decides when the stage is won or lost.
//
// A stage differs from the others only in its settings (backgrounds, music,
// level, skip key) and its successor; stage 3 adds the boss fight on top.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/health_bar.hpp"
#include "game/gameplay/power_up_spawner.hpp"
#include "game/gameplay/power_up_ui.hpp"
#include "game/stages/play_scene.hpp"
#include "game/stages/wave_manager.hpp"
#include "game/ui/score_hud.hpp"

namespace DY {

class DYTextBatch;

struct DYStageSettings {
    const std::vector<std::string>* backgrounds = nullptr;
    const char* music = nullptr;
    const char* levelFile = nullptr;
    int skipKey = 0;             // held: straight to the successor; 0 for none
    bool musicAfterLoad = false; // start the music as Load's last step
    int number = 0;              // 1..3
};

// Where the ship's loss bursts: an entity of its own with the explosion
// emitter the enemies die with (the ship's own emitter is its exhaust).
struct DYShipBurst : VOREN::VNEntity {
    DYShipBurst();
};

class DYTextBatch;

class DYStageScene : public DYPlayScene {
public:
    void Load() override;
    void Init() override;
    void Update(float dt) override;
    void Free() override;
    // A frame of a watcher's pause (replay_session.hpp): the pause menu
    // over a field that stands still, the HUD as it was.
    void HeldFrame();

    DYHealthBar healthBar;
    DYPowerUpSpawner powerUpSpawner;
    std::array<DYPowerupUI, 2> powerupSlots; // Q (radial), W (black hole)
    DYWaveManager waveManager;
    std::uint64_t bgm = 0;
    float stageCompleteTime = 0.0f;         // seconds since the last wave ended
    std::shared_ptr<DYTextBatch> textBatch; // the score display; null without rendering
    DYScoreHud scoreHud;

    // What a hit and the loss look like: a short shake and a red flash at
    // the screen's edge for each hit; when the ship is lost, its explosion
    // and a beat before the lose screen.
    static constexpr float kLossBeat = 1.0f;      // seconds from the explosion to the lose screen
    static constexpr float kHitShake = 0.035f;    // world units
    static constexpr float kHitShakeDecay = 0.3f; // units a second
    static constexpr float kHitFlashAlpha = 0.6f;
    DYUIDialog hitFlash;

    // The HUD's text and the backing that keeps the slots readable over any
    // backdrop: the health as a number beside its bar, the spread level and
    // the missiles carried beside the Q and W slots.
    std::shared_ptr<DYTextBatch> hudText;
    DYUIDialog slotBacking;
    static constexpr VOREN::vec2 kSlotBackingCentre{-1.36f, 0.7f};
    static constexpr VOREN::vec2 kSlotBackingSize{0.58f, 0.15f};
    static constexpr float kSlotBackingDepth = -0.5f; // behind the HUD, in front of the backdrop
    DYShipBurst shipBurst;
    std::uint64_t lossSound = 0;
    float shownHealth = 100.0f; // the health of the last frame, to tell a hit
    float lostTime = -1.0f;     // seconds since the ship was lost; negative while it flies

protected:
    DYStageScene(const DYStageSettings& settings, const DYPlayBatchLayout& layout, int backgroundCount);

    // Load step 5: the stage music loaded and started.
    virtual void LoadMusic();
    // After the common draw-order lifts of Load step 4.
    virtual void AfterBatchRegistration() {}
    // The stage's own entities of Load step 6, after the shared ones.
    virtual void SetUpStageEntities() {}
    // The score display, every frame; DrawHudExtras adds a stage's own.
    void DrawHud(float dt);
    virtual void DrawHudExtras() {}
    // Between the player's update and the power-ups' (stage 3: the boss).
    virtual void UpdateAfterPlayer(float dt) { (void)dt; }

    // Stages 1 and 2, Update step 2: banner, fly-off, fade, successor.
    void StageCompleteFrame(float dt);
    // Won: the stage is remembered as cleared, then its successor (or, in
    // practice, the main menu).
    void LeaveClearedStage();
    // Update steps 3.1 to 3.9: pause, wave banner, waves, player, power-ups,
    // health bar and lose test, slot notifications and animation, hit flashes.
    void PlayFrame(float dt);

    void UpdateWaveBanner(float dt);
    void UpdateHealthBar(float dt);
    void ShowHit();
    // Queues this frame's HUD text (nothing without a renderer).
    void QueueHudText();
    void LoseShip();
    void UpdateSlotNotifications();
    void AnimateSlots(float dt);
    // The slots' key prompts follow the bindings in force.
    void UpdateKeyPrompts();

    const DYStageSettings settings;
};

} // namespace DY
