// The gun's firing program and its bullet launches.
#include "game/gameplay/gun.hpp"

#include <algorithm>
#include <cmath>

#include "game/gameplay/character_components.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

// Turns a few numbers into bursts of bullets drawn from a pool the gun owns. The owner writes the
// program, directly or through StartProgram; Update ages the flying bullets, then steps through
// reload, bursts and shots, and Fire launches a free slot from the gun's own position, scale and
// polarity. Programmed shots come out only while Update runs, so the owner places the gun before
// calling it. A negative bullet count is taken as zero.
DYGun::DYGun(EntityID ownerEntity_, std::int32_t bulletCount_)
    : ownerEntity(ownerEntity_), bulletCount(std::max<std::int32_t>(bulletCount_, 0)) {
    AddComponent<VNTransformComponent>(id);
    AddComponent<DYPolarityComponent>(id);
    // Allocated in the body because bullets is declared before bulletCount, so an initialiser
    // would read the count before it is set.
    bullets = std::make_unique<DYBullet[]>(static_cast<std::size_t>(bulletCount));
    TransformOf(id).SetScale(1.0f, 1.0f);
}

void DYGun::Update(float dt) {
    // Age the bullets. A bullet that is not in use has nothing left to age:
    // it was parked with zero velocity and a cleared trail when it retired,
    // and firing it resets its time to live, so it is skipped.
    for (std::int32_t i = 0; i < bulletCount; ++i) {
        DYBullet& b = bullets[static_cast<std::size_t>(i)];
        if (!b.inUse) continue;
        auto& t = TransformOf(b.id);
        auto& p = PhysicsOf(b.id);
        // Facing the flight direction; a bullet flying straight on keeps its
        // matrices as they are.
        const float facing = std::atan2(p.velocity.y, p.velocity.x);
        if (facing != t.angle) t.SetRotation(facing);
        DYBulletComponent* bc = b.BulletComponent();
        bc->timeToLive -= dt;
        if (bc->timeToLive < 0.001f) {
            p.velocity = vec2(0.0f, 0.0f);
            b.SetActive(false);
            b.StopTrail();
        }
    }

    // The frame that takes the timer below zero still returns, so shooting resumes on the next
    // Update at the earliest.
    if (reloadTimer >= 0.0f) {
        reloadTimer -= dt;
        return;
    }
    if (burstsLeft < 0) return;

    if (shotTimer >= 0.0f) shotTimer -= dt;
    // A long frame fires the shots it missed: with 0.1 s between shots and the timer at -0.25, up
    // to three come out. An interval of 0 fires the whole program in one frame, and the loop still
    // ends because burstsLeft keeps falling.
    while (shotTimer < 0.0f) {
        shotTimer += shotInterval;
        Fire(angleStep * static_cast<float>(shotIndex) + baseAngle);
        // Index 0 has no twin. With shotsPerBurst 4, base 180 and step 7.5, a mirrored burst is 1
        // + 2 * 4 = 9 bullets from 150 to 210 degrees.
        if (mirrored && shotIndex >= 1) Fire(baseAngle - angleStep * static_cast<float>(shotIndex));
        shotIndex += 1;
        if (shotIndex > shotsPerBurst) {
            burstsLeft -= 1;
            shotIndex = 0;
            if (alternatePolarity) SetPolarity(GetPolarity() == Circle ? Square : Circle);
        }
        if (burstsLeft < 0) {
            reloadTimer = reloadTime;
            // Drops any time still owed, so the next program's first shot does not inherit it.
            shotTimer = 0.0f;
            break;
        }
    }
}

void DYGun::Fire(float angle) {
    DYBullet* bullet = nullptr;
    for (std::int32_t i = 0; i < bulletCount; ++i) {
        if (!bullets[static_cast<std::size_t>(i)].inUse) {
            bullet = &bullets[static_cast<std::size_t>(i)];
            break;
        }
    }
    if (bullet == nullptr) return; // every bullet is in flight: the shot is skipped

    const float a = static_cast<float>(static_cast<double>(angle) * 3.1415 / 180.0);
    const vec2 d(std::cos(a), std::sin(a));
    const auto& gunTransform = TransformOf(id);
    const vec2 spawn = gunTransform.position + d * gunTransform.scale.x * 0.55f;

    TransformOf(bullet->id).SetPosition(spawn.x, spawn.y, 0.0f);
    PhysicsOf(bullet->id).velocity = d * bulletSpeed;
    auto* trail = GetComponent<VNTrailComponent>(bullet->id);
    if (trail) trail->emitting = true;
    bullet->SetActive(true);

    const std::int32_t polarity = GetPolarity();
    // Copied at launch, so switching the gun later, as alternatePolarity does, leaves flying
    // bullets as they were.
    Part<DYPolarityComponent>(bullet->id).polarity = static_cast<Polarity>(polarity);
    if (trail) trail->color = PolarityColor(polarity);
}

// Leaves shotTimer, reloadTimer and alternatePolarity as they are.
void DYGun::StartProgram(float baseAngleDegrees, float angleStepDegrees, std::int32_t shots, std::int32_t bursts,
                         float interval, bool mirror, float reload, float speed) {
    baseAngle = baseAngleDegrees;
    angleStep = angleStepDegrees;
    shotsPerBurst = shots;
    burstsLeft = bursts;
    shotInterval = interval;
    mirrored = mirror;
    reloadTime = reload;
    bulletSpeed = speed;
    shotIndex = 0;
}

void DYGun::SetPosition(float x, float y) { TransformOf(id).SetPosition(x, y, 0.0f); }
void DYGun::SetScale(float sx, float sy) { TransformOf(id).SetScale(sx, sy); }
void DYGun::SetPolarity(std::int32_t polarity) {
    Part<DYPolarityComponent>(id).polarity = static_cast<Polarity>(polarity);
}
std::int32_t DYGun::GetPolarity() const { return Part<DYPolarityComponent>(id).polarity; }

std::int32_t DYGun::BulletsInUse() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < bulletCount; ++i) n += bullets[static_cast<std::size_t>(i)].inUse ? 1 : 0;
    return n;
}

} // namespace DY
