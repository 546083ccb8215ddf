// DYCutscene1: the scripted battle after stage 3. The screen comes back from
// white into a letterboxed fight: the boss enters, the ship (steered by the
// script, wandering about its start) fires everything it has while a last
// wave flies in from "Cutscene.json"; then the ship is hit and dives,
// flickering between its polarities, the camera shakes with an explosion
// and the screen fades to white. Only pausing is left to the player.
//
// Every timing runs on the scene's time step, so the script stops while
// paused, and rand is seeded with 69, so every run wanders the same way.
#pragma once

#include <cstdint>

#include "engine/math/math.hpp"
#include "game/gameplay/boss.hpp"
#include "game/gameplay/power_up_spawner.hpp"
#include "game/stages/play_scene.hpp"
#include "game/stages/wave_manager.hpp"

namespace DY {

class DYCutscene1 : public DYPlayScene {
public:
    DYCutscene1();

    void Load() override;
    void Init() override;
    void Update(float dt) override;

    // Script times, seconds: the boss enters 3 s after the start and the
    // clock restarts; from then on the ship wanders (0.6 s), fires (1.1 s),
    // dives (6.9 s), the shake comes at 10.4 s, the fade to white at 11.4 s.
    static constexpr float kBossEntrance = 3.0f;
    static constexpr float kWanderStart = 0.6f;
    static constexpr float kFireStart = 1.1f;
    static constexpr float kBattleEnd = 7.0f;
    static constexpr float kDiveStart = 6.9f;
    static constexpr float kExplosion = 10.4f;
    static constexpr float kFadeToWhite = 11.4f;

    DYEnemyBoss boss;
    DYPowerUpSpawner powerUpSpawner;
    DYUIDialog bottomBar;
    DYUIDialog topBar;
    DYUIDialog whiteFlash;
    DYWaveManager waveManager;
    std::uint64_t explosionSound = 0;
    bool shakeStarted = false;
    VOREN::vec2 wanderTarget{0.0f, 0.0f};
    VOREN::vec2 wanderBase{0.0f, 0.0f};
    float time = 0.0f;
    float smokeTimer = 0.0f;
    bool bossReleased = false;

private:
    void Wander();
    void AutoFire();
    void Dive(float dt);
};

// The letterbox: black bars over the top and bottom of the picture (their
// inner edges at +-0.75), and the white square that fades the picture in and
// out, all on one batch.
inline constexpr float kLetterboxDepth = 0.01f;
// The white and black fades: in front of everything in the picture, behind
// the bars. Their batch is drawn after the picture's own, so a fade blends
// over what it covers; drawn first, its quad's depth kept the picture from
// being drawn at all, and a fading flash went grey and black over nothing.
inline constexpr float kFadeDepth = 0.005f;
void PlaceLetterbox(DYUIDialog& topBar, DYUIDialog& bottomBar, DYUIDialog& whiteFlash, DYBatchSlot batch,
                    float flashSpeed);

} // namespace DY
