// Enemy construction, spawning, fighting, the waypoint walk and death.
#include "game/gameplay/enemy.hpp"

#include <algorithm>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/power_up_spawner.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/gameplay/run.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Takes a ship from waiting through entering and fighting to death, switching its body parts on
// and off instead of rebuilding it. Damage arrives from the collision handlers as lower health,
// and Update turns zero or less into a score and Die. Only while Fighting does Update place the
// gun, try to start a program, walk the waypoints and advance the gun. Home must be saved before
// the walk, since waypoints are offsets from it.
constexpr float kEnemyBulletDamage = 10.0f;
constexpr float kEnemyBulletLayer = 8.0f;

// Leaves the emitter, signaler and audio source alone, so Die can switch the body off and still
// request its burst and sound.
void SwitchBody(EntityID id, bool on) {
    SetPartActive<VNTransformComponent>(id, on);
    SetPartActive<VNRenderableComponent>(id, on);
    SetPartActive<VNPhysicsComponent>(id, on);
    SetPartActive<VNColliderComponent>(id, on);
}

} // namespace

DYEnemyBase::DYEnemyBase() {
    ColliderOf(id).SetLayer("Enemy");
    gun.SetPolarity(Circle);
    Part<DYPolarityComponent>(id).polarity = Circle;
    UpdateSprite();

    for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
        const EntityID b = gun.Bullet(i).id;
        // Replaces the 20 damage that every DYBullet is built with.
        Part<DYBulletComponent>(b).damage = kEnemyBulletDamage;
        ColliderOf(b).SetLayer("EnemyBullet");
    }

    ColliderOf(id).width = 0.05f;
    ColliderOf(id).height = 0.05f;
    AddEmitterSignaler(id, 1u); // explosion batch: the death burst
    AddEmitter(id, vec2(1.0f, 360.0f), vec2(0.05f, 1.3f), vec2(0.2f, 0.2f), 128, vec4(0.0f, 0.0f, 0.0f, 1.0f));
    TransformOf(id).SetScale(0.2f, 0.2f);

    // Invisible and inert until a wave spawns it.
    SwitchBody(id, false);
    fireTimer = 0.0f;

    // The order sets the slot numbers: Die plays 0, a hit by a player's bullet plays 1.
    audioSystem.AddAudioSource(id, {
                                       {"resources/Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20663.wav", false},
                                       {"resources/Audio/SFX/PINBALL-MACHINE_GEN-HDF-19173.wav", false},
                                       {"resources/Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20664.wav", false},
                                   });
}

DYEnemyBase::~DYEnemyBase() = default;

// The collider is the flag, not health: false before Spawn and after Die, but still true between a
// fatal hit and the next Update.
bool DYEnemyBase::IsAlive() const { return PartActive<VNColliderComponent>(id); }

void DYEnemyBase::Spawn() {
    if (PartActive<VNRenderableComponent>(id)) return;
    SetHealth(100.0f);
    state = Entering;
    SwitchBody(id, true);
}

// Layers 2 to 4 follow the pattern and Square adds 3, so a Square SpreadPattern ship gets 3 + 3 =
// 6. Call it again after changing pattern or polarity.
void DYEnemyBase::UpdateSprite() {
    float layer = 0.0f;
    switch (shootingPattern) {
    case StraightPattern: layer = 2.0f; break;
    case SpreadPattern: layer = 3.0f; break;
    case RadialPattern: layer = 4.0f; break;
    default: layer = 0.0f; break;
    }
    if (GetPolarity() == Square) layer += 3.0f;
    Part<VNSpriteComponent>(id).textureIndex = layer;
    for (std::int32_t i = 0; i < gun.bulletCount; ++i)
        Part<VNSpriteComponent>(gun.Bullet(i).id).textureIndex = kEnemyBulletLayer;
}

void DYEnemyBase::StartShootingPattern() {
    constexpr float kBase = 180.0f;
    // The factor is read when a program starts: Easy gives 1.5 * 0.75 = 1.125, Hard 1.8.
    const float kSpeed = 1.5f * ThisRun().Numbers().enemyBulletSpeed;
    switch (shootingPattern) {
    case StraightPattern: gun.StartProgram(kBase, 0.0f, 0, 0, 0.0f, true, 0.5f, kSpeed); break;
    case SpreadPattern: gun.StartProgram(kBase, 7.5f, 4, 0, 0.0f, true, 1.0f, kSpeed); break;
    case RadialPattern: gun.StartProgram(kBase, 20.0f, 17, 2, 0.02f, false, 0.25f, kSpeed); break;
    default: break;
    }
}

void DYEnemyBase::Update(float dt) {
    // TakeDamage only subtracts, so several hits in one frame still score one kill here. Die sets
    // state to Dead, which makes the Fighting check below end this call.
    if (Health() <= 0.0f) {
        ThisRun().score.EnemyKilled(shootingPattern, GetPolarity());
        Die();
    }
    auto& health = Part<DYHealthComponent>(id);
    health.invulnerableTime = std::max(health.invulnerableTime - dt, 0.0f);
    if (state != Fighting) return;

    const auto& t = TransformOf(id);
    gun.SetPosition(t.position.x, t.position.y);
    gun.SetScale(t.scale.x, t.scale.y);

    if (!homeSaved) {
        homePosition = t.position;
        homeSaved = true;
    }

    fireTimer += dt;
    if (fireTimer >= fireInterval) {
        // A busy gun loses this attempt; the timer restarts either way.
        if (gun.IsIdle()) StartShootingPattern();
        fireTimer = 0.0f;
    }

    FollowWaypoints(dt);
    gun.Update(dt);
}

void DYEnemyBase::FollowWaypoints(float dt) {
    auto& physics = PhysicsOf(id);
    // Velocity is the remaining offset, recomputed each frame, so the ship slows as it nears home.
    if (waypoints.empty()) {
        // No path to walk: hold the home position and fight from there.
        physics.velocity = homePosition - TransformOf(id).position;
        return;
    }
    waypointTimer += dt;
    if (waypointTimer >= waypointInterval) {
        if (waypointCursor >= waypoints.size()) {
            state = Leaving;
            physics.velocity = vec2(0.0f, 0.0f);
        } else {
            NextWaypoint();
        }
        // Restarts the wait for the next leg; between expiries the stored moveStep is reapplied.
        waypointTimer = 0.0f;
    } else if (waypointCursor == 0) {
        // Point 0 is not held for an interval: the next frame already moves on from it.
        NextWaypoint();
    } else {
        physics.velocity = moveStep;
    }
}

// Walks the list back and forth, repeating the last index at the turn: three points give 0, 1, 2,
// 2, 1, 0, 1. The result is a valid index for any non-empty list.
void DYEnemyBase::StepWaypointCursor() {
    if (waypoints.empty()) return;
    if (walkingBack) {
        // A one-point list turns around on its only point; stepping back
        // from the first point stays on it.
        if (waypointCursor > 0) --waypointCursor;
    } else {
        ++waypointCursor;
    }
    if (waypointCursor == 0) walkingBack = false;
    if (waypointCursor >= waypoints.size()) {
        walkingBack = true;
        waypointCursor = waypoints.size() - 1;
    }
}

void DYEnemyBase::NextWaypoint() {
    if (waypoints.empty()) return;
    StepWaypointCursor();

    auto& t = TransformOf(id);
    waypointTarget = homePosition + waypoints[waypointCursor];
    // The offset itself becomes the velocity, so longer legs are flown faster: from (1, 0) to (1,
    // 0.5) it is (0, 0.5).
    moveStep = waypointTarget - t.position;
    PhysicsOf(id).velocity = moveStep;
    t.SetAngleFromDirection(moveStep);
}

void DYEnemyBase::Die() {
    PlayEntitySound(id, 0);
    // -1 ends the program outright; 0 would still mean a last burst in progress.
    gun.burstsLeft = -1;
    gun.shotTimer = 0.0f;
    SwitchBody(id, false);
    fireTimer = 0.0f;
    if (auto* s = GetComponent<VNComputeEmitterSignalerComponent>(id)) s->signal = 0;
    state = Dead;
    // Switching the transform off keeps its position, so the drop is offered where the ship died.
    if (powerUpSpawner != nullptr) powerUpSpawner->OfferDrop(TransformOf(id).position);
}

} // namespace DY
