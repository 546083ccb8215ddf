// Player construction, reset, polarity switching and the per-frame update.
// Keyboard handling is in player_input.cpp.
#include "game/gameplay/player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Builds the ship with its three guns and launcher, puts it back to its starting state, and
// advances it each frame. Update first moves the weapons to the ship, then lets them shoot, then
// runs the polarity blend and shield, and reads input last. Polarity changes go through
// StartPolarityAnimation, whose state Update carries to its end, where the exhaust takes the new
// color.
constexpr float kPlayerDamage = 30.0f;
constexpr float kPolarityBlendRate = 5.0f; // a switch blends over 0.2 s

// Writes the whole pool, so bullets already in flight change their damage too.
void SetGunBullets(DYGun& gun, float damage) {
    for (std::int32_t i = 0; i < gun.bulletCount; ++i) Part<DYBulletComponent>(gun.Bullet(i).id).damage = damage;
}

void PrepareGun(DYGun& gun) {
    for (std::int32_t i = 0; i < gun.bulletCount; ++i) ColliderOf(gun.Bullet(i).id).SetLayer("PlayerBullet");
    SetGunBullets(gun, kPlayerDamage);
    gun.SetPolarity(Neutral);
}

} // namespace

DYPlayer::DYPlayer() : blackHole(), missileLauncher(50), spreadGun(id, 50), radialGun(id, 300) {
    AddEmitter(id, vec2(170.0f, 190.0f), vec2(0.05f, 1.3f), vec2(0.08f, 0.08f), 4, vec4(1.0f, 1.0f, 1.0f, 1.0f));
    AddEmitterSignaler(id, 0u); // exhaust batch
    Part<VNEmitterComponent>(id).offset = vec2(-0.07f, 0.0f);
    AddComponent<DYPowerUpComponent>(id);
    AddComponent<DYPolarityAnimationComponent>(id);
    AddComponent<DYShieldComponent>(id);
    // The order matters: sounds are played by index, 0 for the health warning here and 3 for the
    // switch in SwitchPolarity.
    audioSystem.AddAudioSource(id, {
                                       {"resources/Audio/SFX/Health warning.wav", false},
                                       {"resources/Audio/SFX/SCI-FI-WHOOSH_GEN-HDF-20841.wav", false},
                                       {"resources/Audio/SFX/SCI-FI-POWER-UP_GEN-HDF-20770.wav", false},
                                       {"resources/Audio/SFX/SciFiBeep CTE02_34.2.wav", false},
                                   });

    PhysicsOf(id).drag = 10.0f;
    SetExhaustSignal(1);
    TransformOf(id).SetScale(0.17f, 0.17f);
    ColliderOf(id).SetLayer("Player");
    ColliderOf(id).width = 0.04f;
    ColliderOf(id).height = 0.04f;

    // The health warning is started once, silenced, when the ship is built:
    // the first real warning then starts from a sound already decoded and
    // playing it costs no load in the middle of a fight.
    PlayEntitySound(id, 0);
    if (auto* source = GetComponent<VNAudioSourceComponent>(id); source != nullptr && !source->sounds.empty())
        audioSystem.MuteSound(source->sounds[0]);

    Inventory().homingCount = 0;

    for (std::int32_t i = 0; i < missileLauncher.missileCount; ++i) {
        DYHomingMissle& m = missileLauncher.Missile(i);
        ColliderOf(m.id).SetLayer("PlayerMissle");
        m.BulletComponent()->damage = kPlayerDamage;
        Part<DYPolarityComponent>(m.id).polarity = Neutral;
        m.steering = 7.0f;
        Part<VNSpriteComponent>(m.id).textureIndex = 9.0f;
    }
    missileLauncher.missilesToFire = 1.0f;

    PrepareGun(gun);
    PrepareGun(spreadGun);
    PrepareGun(radialGun);

    Part<DYPolarityComponent>(id).polarity = Circle;
    DrawIn(Part<VNRenderableComponent>(id), kPlayerBatch);
    Part<VNSpriteComponent>(id).textureIndex = 0.0f;
    StartPolarityAnimation(Circle);
    SetExhaustColor(PolarityColor(Circle));
}

// Writes neither the shield nor the projectile damage, and does not recall shots in flight; a
// caller that wants those fresh has to see to them.
void DYPlayer::Reset() {
    Part<DYPolarityComponent>(id).polarity = Circle;
    DrawIn(Part<VNRenderableComponent>(id), kPlayerBatch);
    Part<VNSpriteComponent>(id).textureIndex = 0.0f;
    StartPolarityAnimation(Circle);

    auto& exhaust = Part<VNEmitterComponent>(id);
    exhaust.offset = vec2(-0.07f, 0.0f);
    SetExhaustColor(PolarityColor(GetPolarity()));

    auto& inventory = Inventory();
    inventory.spreadLevel = 0;
    inventory.homingCount = 0;
    inventory.radialFlag = false;
    inventory.blackHoleFlag = false;

    // Update runs the launch timer down only while the rate is above 0, and Launch refuses a timer
    // that is not negative. A rate of 0 with the timer at 1 therefore keeps the launcher shut
    // until the rate is raised.
    missileLauncher.missilesToFire = 0.0f;
    missileLauncher.launchTimer = 1.0f;

    SetHealth(100.0f);
    Part<DYHealthComponent>(id).lowHealthWarned = false;
    TransformOf(id).SetPosition(-1.5f, 0.0f, 0.0f);
    // Separate from the exhaust signal: with exhaustOn false the emitter may still be signaled,
    // but its count is 0.
    exhaust.count = exhaustOn ? 4 : 0;
}

// The old look must be saved before the current one is overwritten. A switch in the middle of a
// blend starts from the look that blend was heading for, not from the mixture on screen. The
// polarity's number doubles as its texture index.
void DYPlayer::StartPolarityAnimation(Polarity to) {
    auto& anim = PolarityAnimation();
    anim.blend = 1.0f;
    anim.oldTexIndex = anim.currentTexIndex;
    anim.currentTexIndex = static_cast<float>(to);
    anim.oldColor = anim.currentColor;
    anim.currentColor = PolarityColor(to);
    anim.animState = 1;
}

// Neither checks nor restarts polaritySwitchCooldown, so a caller that wants the pause must handle
// it. A polarity other than Circle or Square stays as it is and starts no blend. The exhaust color
// follows later, from Update.
void DYPlayer::SwitchPolarity(bool playSound) {
    if (playSound) PlayEntitySound(id, 3);
    auto& p = Part<DYPolarityComponent>(id);
    if (p.polarity != Circle && p.polarity != Square) return;
    p.polarity = OtherPolarity(p.polarity);
    StartPolarityAnimation(p.polarity);
}

void DYPlayer::SetProjectileDamage(float value) {
    SetGunBullets(gun, value);
    SetGunBullets(spreadGun, value);
    SetGunBullets(radialGun, value);
    for (std::int32_t i = 0; i < missileLauncher.missileCount; ++i)
        missileLauncher.Missile(i).BulletComponent()->damage = value;
}

void DYPlayer::SetExhaustSignal(int signal) {
    if (auto* s = GetComponent<VNComputeEmitterSignalerComponent>(id)) s->signal = signal;
}

void DYPlayer::SetExhaustColor(vec4 color) { Part<VNEmitterComponent>(id).color = color; }

DYPowerUpComponent& DYPlayer::Inventory() { return Part<DYPowerUpComponent>(id); }
DYShieldComponent& DYPlayer::Shield() { return Part<DYShieldComponent>(id); }
DYPolarityAnimationComponent& DYPlayer::PolarityAnimation() { return Part<DYPolarityAnimationComponent>(id); }

void DYPlayer::Update(float dt) {
    if (blackHole.launched) blackHole.UpdateLaunched(dt);

    auto& health = Part<DYHealthComponent>(id);
    // Refills rather than blocks damage: 40 becomes 140 and is cut to 100, while -20 comes back
    // only to 80.
    if (invincible) health.health = std::min(health.health + 100.0f, 100.0f);
    health.invulnerableTime = std::max(health.invulnerableTime - dt, 0.0f);

    auto& t = TransformOf(id);
    // Done before the guns update, because Fire reads the gun's own transform; otherwise shots
    // would leave from last frame's position.
    for (DYGun* g : {&gun, &spreadGun, &radialGun}) {
        g->SetPosition(t.position.x, t.position.y);
        g->SetScale(t.scale.x, t.scale.y);
    }
    auto& launcher = TransformOf(missileLauncher.id);
    launcher.SetPosition(t.position.x, t.position.y, 0.0f);
    launcher.SetRotation((t.angle + 90.0f) * kPi / 180.0f);

    polaritySwitchCooldown -= dt;

    gun.Update(dt);
    spreadGun.Update(dt);
    radialGun.Update(dt);
    for (std::int32_t i = 0; i < missileLauncher.missileCount; ++i) missileLauncher.Missile(i).Update(dt);
    if (missileLauncher.missilesToFire > 0.0f) missileLauncher.launchTimer -= dt;

    auto& anim = PolarityAnimation();
    // State 1 is blending, 2 lasts for a single Update, 0 is at rest. With dt 0.1 the blend goes
    // 1, 0.5, 0, and the third Update takes it below zero and ends it.
    if (anim.animState == 1) {
        anim.blend -= kPolarityBlendRate * dt;
        if (anim.blend < 0.0f) {
            anim.blend = 0.0f;
            anim.animState = 2;
        }
    } else if (anim.animState == 2) {
        anim.animState = 0;
    }

    auto& shield = Shield();
    // Energy already above the maximum is left alone instead of being cut down by the min: with a
    // maximum of 100, 120 stays 120, while 99 can rise only to 100.
    if (shield.regenLock == 0 && !(shield.energy > shield.maxEnergy))
        shield.energy = std::min(shield.energy + shield.regenRate * dt, shield.maxEnergy);

    // State 2 is set above in this same Update and cleared before this line in the next, so the
    // color is written once per finished blend.
    if (anim.animState == 2) SetExhaustColor(PolarityColor(GetPolarity()));

    // The guns have already updated, so a program started by input fires its first shot on the
    // next Update at the earliest.
    if (inputEnabled) HandleInput();
}

} // namespace DY
