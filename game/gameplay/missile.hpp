// Homing missiles and the launcher that fires them while Space is held.
// Target choice and hits act through the power-up rules' collision handler.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ecs/ecs.hpp"
#include "game/gameplay/bullet.hpp"

namespace DY {

struct DYMissleComponent : VOREN::VNComponent {
    VOREN::EntityID targetEntity = static_cast<VOREN::EntityID>(-1); // -1: none
    bool locked = false;
};

class DYHomingMissle : public VOREN::VNEntity {
public:
    DYHomingMissle();

    // On: 3 s to live once locked. Off: target dropped, back to the large
    // search box. A repeated call with the current state does nothing.
    void SetActive(bool on) override;
    // Only while in use: face the flight direction, lock on a found target,
    // steer toward it and age.
    void Update(float dt);

    // Parked off screen, still, switched off, its ribbon gone.
    void Retire();

    DYBulletComponent* BulletComponent() const;
    DYMissleComponent& Missile();
    void StopTrail();

    bool inUse = false;
    float missileSpeed = 0.0f;
    float steering = 5.0f;
};

class DYMissleLauncher : public VOREN::VNEntity {
public:
    explicit DYMissleLauncher(std::int32_t missileCount);

    // Called every frame while Space is held; launches at most one missile
    // and then waits 1 / missilesToFire seconds.
    void Launch();

    DYHomingMissle& Missile(std::int32_t i) { return missiles[static_cast<std::size_t>(i)]; }

    float launchSpeed = 2.0f;
    float launchTimer = 0.0f;
    std::unique_ptr<DYHomingMissle[]> missiles;
    std::int32_t missileCount;
    float missilesToFire = 0.0f;
};

} // namespace DY
