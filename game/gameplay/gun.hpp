// DYGun: a fixed pool of bullets and a small firing program (bursts of shots
// at stepped angles, a pause between shots, a reload after the last burst).
// Owners write the program's fields and call Update once a frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/bullet.hpp"

namespace DY {

class DYGun : public VOREN::VNEntity {
public:
    DYGun(VOREN::EntityID ownerEntity, std::int32_t bulletCount);

    // Ages the bullets, then runs the firing program.
    void Update(float dt);
    // Launches the first free bullet at `angle` degrees; nothing when the
    // pool is exhausted.
    void Fire(float angle);

    // Owners start a new program only on an idle gun.
    bool IsIdle() const { return burstsLeft <= 0 && reloadTimer < 0.0f; }
    // The program of `shotsPerBurst` + 1 shots, `burstsLeft` more bursts
    // after the first; shotIndex restarts at 0.
    void StartProgram(float baseAngleDegrees, float angleStepDegrees, std::int32_t shots, std::int32_t bursts,
                      float interval, bool mirror, float reload, float speed);

    void SetPosition(float x, float y);
    void SetScale(float sx, float sy);
    void SetPolarity(std::int32_t polarity);
    std::int32_t GetPolarity() const;

    DYBullet& Bullet(std::int32_t i) { return bullets[static_cast<std::size_t>(i)]; }
    const DYBullet& Bullet(std::int32_t i) const { return bullets[static_cast<std::size_t>(i)]; }
    // Bullets currently in flight (inUse).
    std::int32_t BulletsInUse() const;

    VOREN::EntityID ownerEntity;
    float reloadTime = 0.0f;
    float angleStep = 0.0f;
    std::int32_t shotsPerBurst = 0;
    std::int32_t burstsLeft = -1;
    float shotInterval = 0.0f;
    float bulletSpeed = 0.0f;
    float baseAngle = 0.0f;
    bool mirrored = true;
    bool alternatePolarity = false;
    std::unique_ptr<DYBullet[]> bullets;
    std::int32_t bulletCount;
    std::int32_t shotIndex = 0;
    float shotTimer = 0.0f;
    float reloadTimer = 0.0f;
};

} // namespace DY
