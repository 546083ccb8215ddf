// The player's held actions (by default E switches polarity, the arrows
// steer inside the left half of the screen, Space fires, Q the radial burst,
// W the black hole).
#include "game/gameplay/player.hpp"

#include <cmath>

#include "game/gameplay/action_input.hpp"
#include "game/gameplay/entity_parts.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Turns the actions held in one frame into a polarity switch, weapon starts and a velocity for the
// ship. The overload without an argument reads the play screen's actions and passes them to the
// other one. That one is built to be called while keys stay down: a cooldown, idle checks and
// inventory flags decide whether a held key does anything this time.
constexpr float kPolaritySwitchCooldown = 0.5f;
constexpr float kTop = 0.9f, kBottom = -0.9f, kLeft = -1.75f, kRight = 0.0f;
constexpr float kPlayerBulletSpeed = 2.0f;

} // namespace

void DYPlayer::HandleInput() { HandleInput(HeldActions(DYInputScreen::Play)); }

void DYPlayer::HandleInput(const DYActionState& held) {
    // Without the cooldown a held key would flip the polarity again on each call.
    if (held.Has(DYAction::SwitchPolarity) && polaritySwitchCooldown <= 0.0f) {
        SwitchPolarity(true);
        polaritySwitchCooldown = kPolaritySwitchCooldown;
    }

    auto& t = TransformOf(id);
    const vec2 pos = t.position;
    vec2 steer(0.0f, 0.0f);
    if (held.Has(DYAction::SteerUp) && pos.y < kTop) steer.y = 1.0f;
    // Adding instead of assigning lets opposite keys cancel: up gives 1, down brings it back to 0.
    // Past an edge only the outward key is ignored, so at y 0.95 down still steers.
    if (held.Has(DYAction::SteerDown) && pos.y > kBottom) steer.y += -1.0f;
    if (held.Has(DYAction::SteerLeft) && pos.x > kLeft) steer.x = -1.0f;
    if (held.Has(DYAction::SteerRight) && pos.x < kRight) steer.x += 1.0f;

    const float facing = t.angle;
    if (held.Has(DYAction::Fire)) {
        // The idle check keeps a held key from restarting a program that is still running.
        if (gun.IsIdle()) gun.StartProgram(facing, 0.0f, 0, 0, 0.0f, true, 0.15f, kPlayerBulletSpeed);
        if (spreadGun.IsIdle())
            spreadGun.StartProgram(facing, 10.0f, Inventory().spreadLevel, 0, 0.0f, true, 1.0f, kPlayerBulletSpeed);
        missileLauncher.missilesToFire = static_cast<float>(Inventory().homingCount);
        missileLauncher.Launch();
    }

    auto& inventory = Inventory();
    if (held.Has(DYAction::RadialBurst) && inventory.radialFlag) {
        // The power-up is spent even when the burst cannot start.
        inventory.radialFlag = false;
        if (radialGun.IsIdle()) radialGun.StartProgram(facing, 5.0f, 71, 2, 0.01f, false, 0.25f, kPlayerBulletSpeed);
        if (radialSlotUI != nullptr) radialSlotUI->Pulse();
    } else if (held.Has(DYAction::BlackHole) && !blackHole.launched && inventory.blackHoleFlag) {
        // Reached only when the radial branch was not taken. With both keys held and both slots
        // filled, the burst goes first and the hole can follow on the next call, when radialFlag
        // is already clear.
        inventory.blackHoleFlag = false;
        const vec2 dir(std::cos(facing), std::sin(facing));
        // Starts the hole ahead of the ship along its facing: with a scale of 0.1 it appears 0.15
        // from the ship's centre.
        const vec2 at = pos + dir * (t.scale.x + 0.05f);
        TransformOf(blackHole.id).SetPosition(at.x, at.y, 0.0f);
        PhysicsOf(blackHole.id).velocity = dir;
        blackHole.SetActive(true);
        if (blackHoleSlotUI != nullptr) blackHoleSlotUI->Pulse();
    }

    // With no direction held, or two that cancel, the velocity is left untouched rather than set
    // to zero.
    if (steer.x != 0.0f || steer.y != 0.0f) PhysicsOf(id).velocity = steer * shipSpeed;
}

} // namespace DY
