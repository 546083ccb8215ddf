// DYGameScene3: stage 3. Five background layers, "Level03.json", and the
// boss: released with its own music and a Heal drop once the last wave is
// over; two seconds after it dies the screen fades to white in one second
// and the first cutscene follows. No skip key.
#pragma once

#include <cstdint>

#include "game/gameplay/boss.hpp"
#include "game/stages/stage_scene.hpp"

namespace DY {

class DYGameScene3 : public DYStageScene {
public:
    DYGameScene3();

    void Init() override;
    void Update(float dt) override;

    DYEnemyBoss boss;
    std::uint64_t bossBgm = 0;
    DYUIDialog whiteFlash;
    bool bossSpawned = false;
    bool bossDefeated = false;

protected:
    void LoadMusic() override;
    void AfterBatchRegistration() override;
    void SetUpStageEntities() override;
    void UpdateAfterPlayer(float dt) override;
    void DrawHudExtras() override;

    // The boss enters, the music switches, a Heal is dropped for the fight.
    void ReleaseBoss();
    bool BossAlive() const;
};

} // namespace DY
