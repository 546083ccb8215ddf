// The polarity rule and the other ship collisions, and the one table of layer
// pairs and handlers that every stage and the first cutscene register.
#pragma once

#include "engine/ecs/entity.hpp"

namespace DY {

// An enemy bullet of the player's polarity drains the shield; one of the
// other polarity damages the player.
void OnEnemyBulletHitsPlayer(VOREN::EntityID bullet, VOREN::EntityID player);
// The player's bullets damage enemies whatever their polarity.
void OnPlayerBulletHitsEnemy(VOREN::EntityID bullet, VOREN::EntityID enemy);
// Ramming: 50 to the player, 1000 to the enemy, every overlapping frame.
void OnPlayerMeetsEnemy(VOREN::EntityID player, VOREN::EntityID enemy);

// Registers the layers "BlackHole", "EnemyBullet", "PlayerBullet",
// "PlayerMissle", "PowerUp", "Player", "Enemy" and their handlers with the
// collision system, in the order the layer indices depend on. Called from a
// scene's Load; repeating it rewrites the same cells.
void RegisterGameplayCollisions();

// Plays sound `slot` of the entity's audio source, if it has one.
void PlayEntitySound(VOREN::EntityID entity, int slot);

} // namespace DY
