// DYEnemyBase: the ordinary enemy ship. The wave director arms it from the
// level file and flies it in and out; the enemy itself holds its home, walks
// its waypoints back and forth, fires one of three patterns toward -x, and
// dies in a burst, offering a power-up drop. The boss derives from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/gameplay/character.hpp"

namespace DY {

class DYPowerUpSpawner;

enum EnemyState : std::int32_t {
    Entering = 0,
    Fighting = 1,
    Leaving = 2,
    Dead = 3,
};

enum ShootingPattern : std::int32_t {
    StraightPattern = 0, // 1 bullet
    SpreadPattern = 1,   // 9 bullets at once, +-30 degrees
    RadialPattern = 2,   // 3 rings of 18 bullets
};

class DYEnemyBase : public DYCharacter {
public:
    DYEnemyBase();
    ~DYEnemyBase() override;

    // Brings a pooled enemy into play; nothing if it is already visible.
    virtual void Spawn();
    virtual void FollowWaypoints(float dt);
    virtual void Update(float dt);
    virtual void NextWaypoint();
    // The back-and-forth walk every enemy shares: moves the cursor one point
    // along the list, turning at its last point and again at its first.
    void StepWaypointCursor();

    // Sprite layer from pattern and polarity; enemy bullets use layer 8.
    void UpdateSprite();
    // Sound, gun stopped, components off, death burst, drop offer.
    void Die();

    // Alive while its collider is switched on.
    bool IsAlive() const;
    // Starts the pattern's gun program (any pattern other than 0..2 fires
    // nothing).
    void StartShootingPattern();

    EnemyState state = Entering;
    std::int32_t shootingPattern = StraightPattern;
    DYPowerUpSpawner* powerUpSpawner = nullptr; // null: no drops
    float moveSpeed = 0.8f;                     // the boss's patrol speed
    std::vector<VOREN::vec2> waypoints;         // offsets from homePosition
    std::size_t waypointCursor = 0;             // index into waypoints
    VOREN::vec2 homePosition{0.0f, 0.0f};
    VOREN::vec2 waypointTarget{0.0f, 0.0f};
    VOREN::vec2 moveStep{0.0f, 0.0f};
    bool walkingBack = false;
    bool homeSaved = false;
    float fireInterval = 0.6f;
    float waypointInterval = 0.5f;
    float fireTimer = 0.0f;
    float waypointTimer = 0.0f;
};

} // namespace DY
