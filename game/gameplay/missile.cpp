// Missile and launcher construction, switching, flight and launches.
#include "game/gameplay/missile.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Flies a fixed pool of missiles that use their own collider to look for a target. Launch takes a
// free missile, puts it at the launcher and sends it along the launcher's angle with the large
// box. Once targetEntity has been filled in from outside, Update locks on, shrinks the box, steers
// and counts down the time to live; Retire then returns the missile to the pool. The launcher does
// not run down launchTimer itself, so its owner must.
constexpr float kSearchBox = 10.0f;
// Small enough that a locked missile has to reach its target to touch it, where the search box
// overlaps things from far off.
constexpr float kLockedBox = 0.025f;
constexpr EntityID kNoTarget = static_cast<EntityID>(-1);

void SetBox(EntityID id, float size) {
    auto& c = ColliderOf(id);
    c.width = size;
    c.height = size;
}

// The parts a missile switches on and off; its emitter, signaler and trail
// stay on so a hit spark and the fading ribbon still show.
void SwitchParts(EntityID id, bool on) {
    SetPartActive<VNTransformComponent>(id, on);
    SetPartActive<VNRenderableComponent>(id, on);
    SetPartActive<VNSpriteComponent>(id, on);
    SetPartActive<VNPhysicsComponent>(id, on);
    SetPartActive<VNColliderComponent>(id, on);
    SetPartActive<DYBulletComponent>(id, on);
}
} // namespace

DYHomingMissle::DYHomingMissle() {
    AddComponent<VNRenderableComponent>(id, RenderableIn(kCharacterBatch, kTrailBatch));
    AddComponent<VNSpriteComponent>(id, 0.0f);
    AddComponent<VNPhysicsComponent>(id, vec2(100.0f, 100.0f));
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNColliderComponent>(id);
    AddComponent<DYPolarityComponent>(id);
    AddComponent<DYBulletComponent>(id);
    AddComponent<DYMissleComponent>(id);
    AddComponent<DYHitPulseComponent>(id);
    AddEmitter(id, vec2(1.0f, 360.0f), vec2(0.05f, 1.3f), vec2(0.05f, 0.05f), 8, vec4(1.0f, 1.0f, 1.0f, 1.0f));
    AddEmitterSignaler(id, 1u);
    AddTrail(id, 0.005f, 5.0f, 0.005f, vec4(1.0f, 1.0f, 1.0f, 1.0f), vec4(0.0f, 0.0f, 0.0f, 5.0f));

    auto& t = TransformOf(id);
    t.SetScale(0.15f, 0.15f);
    t.SetPosition(100.0f, 100.0f, 0.0f);
    SetBox(id, kSearchBox);
    // Called directly because inUse is still false here, so SetActive(false) would return without
    // switching anything off.
    SwitchParts(id, false);
}

void DYHomingMissle::SetActive(bool on) {
    if (on == inUse) return;
    if (on) {
        BulletComponent()->timeToLive = 3.0f;
    } else {
        auto& m = Missile();
        // Target, lock and box go back to the searching state together, so the next launch does
        // not start out chasing an old target.
        m.targetEntity = kNoTarget;
        m.locked = false;
        SetBox(id, kSearchBox);
    }
    SwitchParts(id, on);
    inUse = on;
}

void DYHomingMissle::Update(float dt) {
    if (!inUse) return;
    auto& t = TransformOf(id);
    auto& p = PhysicsOf(id);
    const float facing = std::atan2(p.velocity.y, p.velocity.x);
    if (facing != t.angle) t.SetRotation(facing);

    auto& m = Missile();
    if (!m.locked) {
        // Swallowed by the black hole while still searching: it would never
        // age out, so it is put away at once.
        if (!BulletComponent()->active) {
            Retire();
            return;
        }
        // A missile that is still searching does not age.
        if (m.targetEntity != kNoTarget) {
            SetBox(id, kLockedBox);
            m.locked = true;
        }
        // Also taken on the frame that locks, so steering and ageing begin with the next Update.
        return;
    }

    const auto* target = GetComponent<VNTransformComponent>(m.targetEntity);
    // A lost target sends the missile back to searching with the large box. Its time to live is
    // not refilled, so a second lock continues with what was left.
    if (target == nullptr || !target->active) {
        m.targetEntity = kNoTarget;
        m.locked = false;
        SetBox(id, kSearchBox);
    }
    // Steering goes on toward where the target was last seen.
    if (target != nullptr) {
        // The pull grows with distance, but normalizing keeps the speed fixed and changes only the
        // heading. At speed 2, steering 7 and dt 0.02, a target 1 unit to the side adds 0.28 to a
        // velocity of (2, 0), a turn of about 8 degrees.
        const vec2 v = p.velocity + (target->position - t.position) * steering * missileSpeed * dt;
        p.velocity = normalize(v) * missileSpeed;
    }

    auto* bc = BulletComponent();
    bc->timeToLive -= dt;
    if (bc->timeToLive < 0.001f) Retire();
}

void DYHomingMissle::Retire() {
    TransformOf(id).SetPosition(100.0f, 100.0f, 0.0f);
    PhysicsOf(id).velocity = vec2(0.0f, 0.0f);
    SetActive(false);
    // SetActive leaves the trail component alone, so the ribbon has to be stopped and cleared
    // separately.
    StopTrail();
}

DYBulletComponent* DYHomingMissle::BulletComponent() const { return GetComponent<DYBulletComponent>(id); }
DYMissleComponent& DYHomingMissle::Missile() { return Part<DYMissleComponent>(id); }

void DYHomingMissle::StopTrail() {
    if (auto* trail = GetComponent<VNTrailComponent>(id)) {
        trail->emitting = false;
        trail->Clear();
    }
}

DYMissleLauncher::DYMissleLauncher(std::int32_t missileCount_)
    : missileCount(std::max<std::int32_t>(missileCount_, 0)) {
    AddComponent<VNTransformComponent>(id);
    missiles = std::make_unique<DYHomingMissle[]>(static_cast<std::size_t>(missileCount));
}

void DYMissleLauncher::Launch() {
    if (!(launchTimer < 0.0f)) return;
    // missilesToFire is a rate: 2 means 0.5 s between launches. The wait is set before the pool is
    // searched, so it also applies when no missile is free.
    if (missilesToFire > 0.0f) launchTimer = 1.0f / missilesToFire;
    DYHomingMissle* missile = nullptr;
    for (std::int32_t i = 0; i < missileCount; ++i) {
        if (!missiles[static_cast<std::size_t>(i)].inUse) {
            missile = &missiles[static_cast<std::size_t>(i)];
            break;
        }
    }
    if (missile == nullptr) return;

    const auto& launcher = TransformOf(id);
    missile->SetActive(true);
    TransformOf(missile->id).SetPosition(launcher.position.x, launcher.position.y, 0.0f);
    const vec2 dir = normalize(vec2(std::cos(launcher.angle), std::sin(launcher.angle)));
    PhysicsOf(missile->id).velocity = dir * launchSpeed;
    if (auto* trail = GetComponent<VNTrailComponent>(missile->id)) trail->emitting = true;
    // Update scales the velocity back to this value when steering, so the missile keeps its launch
    // speed.
    missile->missileSpeed = launchSpeed;
}

} // namespace DY
