// A pooled projectile: fired by a DYGun, retired by age or by a hit, never
// destroyed before its gun.
#pragma once

#include "engine/ecs/ecs.hpp"

namespace DY {

struct DYBulletComponent : VOREN::VNComponent {
    float timeToLive = 2.0f; // seconds
    float damage = 100.0f;
};

class DYBullet : public VOREN::VNEntity {
public:
    DYBullet();

    // Turning a bullet on gives it a fresh 3 s to live; a repeated call with
    // the current state does nothing.
    void SetActive(bool on) override;

    // The bullet's component. Looked up rather than stored: a pool moves its
    // values whenever any entity of the scene is destroyed.
    DYBulletComponent* BulletComponent() const;

    // Stops the trail and drops its points (hit or expiry).
    void StopTrail();

    bool inUse = false;
};

} // namespace DY
