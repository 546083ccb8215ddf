// The wave director's arming, phase clock, entry and exit curves.
#include "game/stages/wave_manager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ecs/collision.hpp"
#include "game/data/level_file.hpp"
#include "game/data/waypoint_file.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"
#include "game/gameplay/run.hpp"

using namespace VOREN;

namespace DY {

namespace {

// An enemy's time between attempts to fire, as designed (Normal).
constexpr float kEnemyFireInterval = 0.6f;

// x of a set's curve at height y, in single precision as the curves were
// tuned.
float CurveX(const DYEnemySet& s, float y) {
    return s.coefficients[0] * y * y * y + sinf(s.coefficients[1] * y * y) + s.coefficients[2];
}

std::int32_t SpawnCount(const DYWave& w) {
    std::int32_t n = 0;
    for (const DYEnemySet& s : w.sets) n += static_cast<std::int32_t>(s.enemies.size());
    return n;
}

} // namespace

DYWaveManager::~DYWaveManager() = default;

void DYWaveManager::LoadLevel(const std::string& path) {
    enemies.reset();
    // A stage cannot run without its waves: a rejected level, or one without
    // a single wave, ends the run with a message naming the file. Until the
    // loop stops the stage holds no waves and nothing to arm.
    waves = LoadLevelFileOrQuit(path, waveCount);

    poolSize = 0;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const std::int32_t n = SpawnCount(waves[i]);
        if (n > kMaxWaveEnemies)
            std::fprintf(stderr, "Level file %s: wave %zu has %d enemies; only the first %d take part\n", path.c_str(),
                         i, n, kMaxWaveEnemies);
        poolSize = std::max(poolSize, std::min(n, kMaxWaveEnemies));
    }
    enemies = std::make_unique<DYEnemyBase[]>(static_cast<std::size_t>(poolSize));
}

void DYWaveManager::StartWave(std::int32_t n) {
    currentWave = n;
    armedCount = 0;
    if (n < 0 || n >= static_cast<std::int32_t>(waves.size())) return;

    const DYWave& w = waves[static_cast<std::size_t>(n)];
    for (const DYEnemySet& s : w.sets) {
        // Nor can a wave be armed without its paths: a waypoint file that
        // cannot be read ends the run naming it (its enemies get no path for
        // the last frame). An empty file is a path of no points: those
        // enemies hold their home position.
        const std::vector<vec2> points = ReadWaypointFileOrQuit(s.waypointPath);
        for (const DYEnemySpawn& rec : s.enemies) {
            if (armedCount >= poolSize) return;
            DYEnemyBase& e = Enemy(armedCount);
            Part<DYHealthComponent>(e.id).invulnerableTime = w.entryDuration * 0.1f;
            auto& t = TransformOf(e.id);
            t.SetPosition(rec.initialPosition.x, rec.initialPosition.y, 0.0f);
            t.SetScale(0.2f, 0.2f);
            auto& physics = PhysicsOf(e.id);
            physics.velocity = vec2(rec.initialVelocity.x, rec.initialVelocity.y);
            physics.drag = 10.0f;
            e.shootingPattern = rec.shootingPattern;
            e.fireInterval = kEnemyFireInterval * ThisRun().Numbers().enemyFireInterval;
            e.UpdateSprite();
            e.gun.SetPolarity(rec.polarity);
            Part<DYPolarityComponent>(e.id).polarity = static_cast<Polarity>(rec.polarity);
            e.UpdateSprite();
            e.walkingBack = false;
            e.homeSaved = false;
            e.waypoints = points;
            e.waypointCursor = 0;
            physics.velocity = vec2(0.0f, 0.0f);
            ++armedCount;
        }
    }
}

void DYWaveManager::UpdateArmed(float dt) {
    for (std::int32_t k = 0; k < armedCount; ++k) {
        DYEnemyBase& e = Enemy(k);
        if (e.IsAlive()) e.Update(dt);
    }
}

bool DYWaveManager::AnyEnemyAlive() const {
    for (std::int32_t k = 0; k < armedCount; ++k)
        if (enemies[static_cast<std::size_t>(k)].IsAlive()) return true;
    return false;
}

void DYWaveManager::ClearWave() {
    for (std::int32_t k = 0; k < poolSize; ++k) {
        DYEnemyBase& e = Enemy(k);
        SetPartActive<VNTransformComponent>(e.id, false);
        SetPartActive<VNRenderableComponent>(e.id, false);
        SetPartActive<VNPhysicsComponent>(e.id, false);
        SetPartActive<VNColliderComponent>(e.id, false);
        e.fireTimer = 0.0f;
    }
    armedCount = 0;
}

void DYWaveManager::Update(float dt) {
    timer += static_cast<double>(dt) * 10.0;
    if (currentWave < 0 || currentWave >= static_cast<std::int32_t>(waves.size())) {
        // A level without (this) wave has nothing left to play.
        levelComplete = true;
        waveIncoming = false;
        return;
    }
    const DYWave& w = waves[static_cast<std::size_t>(currentWave)];
    const bool hasNext = currentWave + 1 < std::min<std::int32_t>(waveCount, static_cast<std::int32_t>(waves.size()));

    switch (phase) {
    case BeforeEntry:
        if (timer > static_cast<double>(w.timeBeforeEntry)) {
            timer = 0.0;
            for (std::int32_t k = 0; k < armedCount; ++k) {
                Enemy(k).Spawn();
                Enemy(k).state = Entering;
            }
            phase = Entry;
        }
        break;

    case Entry: {
        if (timer > static_cast<double>(w.entryDuration)) {
            timer = 0.0;
            phase = Fight;
            for (std::int32_t k = 0; k < armedCount; ++k) Enemy(k).state = Fighting;
            waveIncoming = false;
            return;
        }
        std::int32_t k = 0;
        for (const DYEnemySet& s : w.sets) {
            for (std::size_t r = 0; r < s.enemies.size() && k < armedCount; ++r, ++k) {
                DYEnemyBase& e = Enemy(k);
                if (PhysicsOf(e.id).velocity.x != 0.0f) continue; // left to its own movement
                auto& t = TransformOf(e.id);
                const float y = t.position.y;
                t.SetPosition(CurveX(s, y), y + s.speed * dt, 0.0f);
            }
        }
        UpdateArmed(dt);
        break;
    }

    case Fight:
        if (!AnyEnemyAlive()) {
            // Preset so the next wave is armed on the following frame: a
            // wave that is killed off skips its closing pause.
            timer = static_cast<double>(w.timeBeforeNextWave);
            phase = BetweenWaves;
            if (hasNext) waveIncoming = true;
            break;
        }
        if (timer > static_cast<double>(w.duration)) {
            timer = 0.0;
            for (std::int32_t k = 0; k < armedCount; ++k) Enemy(k).state = Leaving;
            phase = Exit;
        }
        UpdateArmed(dt);
        break;

    case Exit: {
        if (timer > static_cast<double>(w.exitDuration)) {
            timer = 0.0;
            phase = BetweenWaves;
            ClearWave();
            if (hasNext) waveIncoming = true;
            break;
        }
        std::int32_t k = 0;
        for (const DYEnemySet& s : w.sets) {
            for (std::size_t r = 0; r < s.enemies.size() && k < armedCount; ++r, ++k) {
                DYEnemyBase& e = Enemy(k);
                const float y = TransformOf(e.id).position.y;
                PhysicsOf(e.id).velocity = vec2(CurveX(s, y), y + s.speed * dt);
            }
        }
        UpdateArmed(dt);
        break;
    }

    case BetweenWaves:
        if (timer > static_cast<double>(w.timeBeforeNextWave)) {
            if (!hasNext) {
                levelComplete = true;
            } else {
                timer = 0.0;
                StartWave(currentWave + 1);
                phase = BeforeEntry;
            }
        }
        break;
    }
}

} // namespace DY
