// Boss construction, its patrol, the phase programs of its three guns, the
// death sequence and the explosions that play it.
#include "game/gameplay/boss.hpp"

#include <algorithm>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/gameplay/run.hpp"

using namespace VOREN;

namespace DY {

namespace {

constexpr float kPatrolX = 1.3f;
constexpr float kPatrolReach = 0.4f; // above and below baseY
constexpr float kWaypointRadius = 0.01f;
constexpr float kWaitingX = 2.0f; // off screen until spawned
constexpr float kDeathTime = 1.5f;
constexpr float kBulletSpeed = 1.5f;
constexpr float kBossBulletDamage = 10.0f;
constexpr float kBossBulletLayer = 8.0f;

// One gun program of the phase table (angles in degrees).
struct GunProgram {
    bool start;
    float baseAngle, angleStep;
    std::int32_t shotsPerBurst, burstsLeft;
    float shotInterval;
    bool mirrored;
    float reloadTime;
};

// Per phase: the character gun, the lower gun, the upper gun.
constexpr GunProgram kPrograms[3][3] = {
    {{false, 0.0f, 0.0f, 0, 0, 0.0f, false, 0.0f},
     {true, -90.0f, -4.7f, 35, 2, 0.05f, false, 10.0f},
     {true, 90.0f, 4.7f, 35, 2, 0.05f, false, 10.0f}},
    {{true, 180.0f, 5.0f, 4, 15, 0.08f, true, 0.5f},
     {true, -135.0f, -2.0f, 45, 2, 0.05f, false, 10.0f},
     {true, 135.0f, 2.0f, 45, 2, 0.05f, false, 10.0f}},
    {{true, 180.0f, 0.0f, 0, 0, 0.0f, true, 0.5f},
     {true, 192.5f, -10.0f, 4, 25, 0.03f, false, 5.0f},
     {true, 157.0f, 10.0f, 4, 25, 0.03f, false, 5.0f}},
};

// A boss gun is idle once its program has run out and its reload rest is
// over. (The gun's own IsIdle already holds while the last burst is being
// fired, with burstsLeft at 0: restarting then would cut every program a
// burst short and skip the rests between sweeps.)
void StartIfIdle(DYGun& gun, const GunProgram& p) {
    if (!p.start || gun.burstsLeft >= 0 || gun.reloadTimer >= 0.0f) return;
    gun.StartProgram(p.baseAngle, p.angleStep, p.shotsPerBurst, p.burstsLeft, p.shotInterval, p.mirrored, p.reloadTime,
                     kBulletSpeed * ThisRun().Numbers().enemyBulletSpeed);
}

void PrepareBullets(DYGun& gun) {
    for (std::int32_t i = 0; i < gun.bulletCount; ++i) {
        const EntityID b = gun.Bullet(i).id;
        Part<VNSpriteComponent>(b).textureIndex = kBossBulletLayer;
        Part<DYBulletComponent>(b).damage = kBossBulletDamage;
        ColliderOf(b).SetLayer("EnemyBullet"); // the character gun's have it already: nothing moves
    }
}

void SwitchBody(EntityID id, bool on) {
    SetPartActive<VNTransformComponent>(id, on);
    SetPartActive<VNRenderableComponent>(id, on);
    SetPartActive<VNPhysicsComponent>(id, on);
    SetPartActive<VNColliderComponent>(id, on);
}

bool Within(vec2 a, vec2 b, float radius) {
    const vec2 d = a - b;
    return dot(d, d) < radius * radius;
}

} // namespace

DYExplosion::DYExplosion() {
    AddComponent<VNTransformComponent>(id);
    TransformOf(id).SetScale(0.5f, 0.5f);
    AddEmitterSignaler(id, 1u); // the explosion batch
    AddEmitter(id, vec2(1.0f, 360.0f), vec2(0.05f, 0.75f), vec2(0.25f, 0.25f), 128, vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void DYExplosion::Update(float dt, vec2 position) {
    if (!PartActive<VNTransformComponent>(id) || burstRate == 0.0f) return;
    burstTimer -= dt;
    TransformOf(id).SetPosition(position.x, position.y, 0.0f);
    if (burstTimer < 0.0f) {
        burstTimer = 1.0f / burstRate;
        if (auto* s = GetComponent<VNComputeEmitterSignalerComponent>(id)) s->signal = EmitOnce;
    }
}

DYEnemyBoss::DYEnemyBoss() : lowerGun(id, 100), upperGun(id, 200) {
    ColliderOf(id).SetLayer("Enemy");
    gun.SetPolarity(Circle);
    Part<DYPolarityComponent>(id).polarity = Circle;
    UpdateSprite();
    PrepareBullets(gun);
    PrepareBullets(lowerGun);
    PrepareBullets(upperGun);

    upperGun.SetPolarity(Circle);
    lowerGun.SetPolarity(Square);
    gun.SetPolarity(Square);
    gun.alternatePolarity = true; // the centre fans alternate Square and Circle

    ColliderOf(id).width = 0.35f;
    ColliderOf(id).height = 0.22f;
    DrawIn(Part<VNRenderableComponent>(id), kBossBatch);
    // The enemy's death burst, in white.
    Part<VNEmitterComponent>(id).color = vec4(1.0f, 1.0f, 1.0f, 1.0f);

    TransformOf(id).SetScale(0.8f, 0.8f);
    gun.SetScale(0.2f, 0.2f);
    lowerGun.SetScale(0.1f, 0.1f);
    upperGun.SetScale(0.1f, 0.1f);

    SetBaseY(baseY);

    SwitchBody(id, false);
    fireTimer = 0.0f;
}

void DYEnemyBoss::SetBaseY(float y) {
    baseY = y;
    TransformOf(id).SetPosition(kWaitingX, y, 0.0f);
    waypoints = {vec2(kPatrolX, y), vec2(kPatrolX, y + kPatrolReach), vec2(kPatrolX, y - kPatrolReach)};
    waypointCursor = 0;
}

void DYEnemyBoss::Spawn() {
    if (PartActive<VNRenderableComponent>(id)) return;
    SetHealth(fullHealth);
    state = Fighting;
    const vec2 p = TransformOf(id).position;
    PhysicsOf(id).velocity = vec2(kPatrolX - p.x, baseY - p.y);
    deathTimer = kDeathTime;
    phasesScored = 0;
    destroyedScored = false;
    SwitchBody(id, true);
}

std::int32_t DYEnemyBoss::PhaseFor(float health) const {
    if (health >= 0.66f * fullHealth) return 0;
    if (health >= 0.33f * fullHealth) return 1;
    return 2;
}

void DYEnemyBoss::Update(float dt) {
    auto& health = Part<DYHealthComponent>(id);
    health.invulnerableTime = std::max(health.invulnerableTime - dt, 0.0f);
    if (health.health <= 0.0f) {
        if (!destroyedScored) {
            ScorePhases(2);
            ThisRun().score.BossDestroyed();
            destroyedScored = true;
        }
        DeathSequence(dt);
        return;
    }

    attackPhase = PhaseFor(health.health);
    ScorePhases(attackPhase);
    auto& t = TransformOf(id);
    if (state == Entering) {
        // Flying in on the velocity it was given; the patrol starts on arrival.
        if (Within(t.position, vec2(kPatrolX, baseY), kWaypointRadius)) {
            NextWaypoint();
            state = Fighting;
        }
        return;
    }
    if (state != Fighting) return;

    // Straight at the current patrol point at the patrol speed.
    if (!waypoints.empty()) waypointTarget = waypoints[std::min(waypointCursor, waypoints.size() - 1)];
    moveStep = normalize(waypointTarget - t.position) * moveSpeed;
    PhysicsOf(id).velocity = moveStep;
    t.SetAngleFromDirection(moveStep);

    const vec2 p = t.position;
    gun.SetPosition(p.x - 0.3f, p.y);
    lowerGun.SetPosition(p.x - 0.28f, p.y - 0.2f);
    upperGun.SetPosition(p.x - 0.28f, p.y + 0.2f);
    if (!homeSaved) {
        homePosition = p;
        homeSaved = true;
    }
    StartPhasePrograms();
    FollowWaypoints(dt);
    gun.Update(dt);
    lowerGun.Update(dt);
    upperGun.Update(dt);
}

void DYEnemyBoss::ScorePhases(std::int32_t reached) {
    // A phase skipped in one blow still counts.
    for (; phasesScored < reached; ++phasesScored) ThisRun().score.BossPhaseLost();
}

void DYEnemyBoss::StartPhasePrograms() {
    const GunProgram* programs = kPrograms[std::clamp(attackPhase, 0, 2)];
    // A gun still busy with the previous phase's program finishes it first.
    StartIfIdle(gun, programs[0]);
    StartIfIdle(lowerGun, programs[1]);
    StartIfIdle(upperGun, programs[2]);
}

void DYEnemyBoss::FollowWaypoints(float) {
    if (waypoints.empty()) return;
    const vec2 target = waypoints[std::min(waypointCursor, waypoints.size() - 1)];
    if (Within(TransformOf(id).position, target, kWaypointRadius)) NextWaypoint();
}

void DYEnemyBoss::NextWaypoint() {
    // The patrol points are absolute, so only the cursor moves; the next
    // fighting frame heads for the new point.
    StepWaypointCursor();
}

void DYEnemyBoss::DeathSequence(float dt) {
    SetPartActive<VNPhysicsComponent>(id, false);
    const auto& t = TransformOf(id);
    const vec2 centre = t.position;
    const float k = t.scale.x * 0.3f;
    constexpr float kSigns[4][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (int i = 0; i < 4; ++i) {
        const float a = GameRandUnit() * 0.6f + 0.4f;
        const float b = GameRandUnit() * 0.6f + 0.4f;
        explosions[static_cast<std::size_t>(i)].Update(dt, centre + vec2(kSigns[i][0] * a * k, kSigns[i][1] * b * k));
    }
    explosions[4].Update(dt, centre);

    deathTimer -= dt;
    if (deathTimer < 0.0f) Die();
}

} // namespace DY
