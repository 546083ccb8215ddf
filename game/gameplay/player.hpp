// DYPlayer: the ship the user flies. It reads the held actions every frame,
// switches polarity, fires three guns and the missile launcher, launches the
// black hole, and carries the shield, the power-up inventory and its own
// polarity animation.
#pragma once

#include "game/data/controls.hpp"
#include "game/gameplay/black_hole.hpp"
#include "game/gameplay/character.hpp"
#include "game/gameplay/gun.hpp"
#include "game/gameplay/missile.hpp"
#include "game/gameplay/power_up_components.hpp"
#include "game/gameplay/power_up_ui.hpp"

namespace DY {

class DYPlayer : public DYCharacter {
public:
    DYPlayer();

    // The starting state of a (re)started scene.
    void Reset();
    // Once per frame, after the enemies.
    void Update(float dt);
    // Circle <-> Square with the animation; cutscenes switch silently.
    void SwitchPolarity(bool playSound);
    // Damage of every bullet of the three guns and of every missile.
    void SetProjectileDamage(float value);

    // Exhaust on (1, a burst every frame) or off (2) while the ship backs up.
    void SetExhaustSignal(int signal);

    DYPowerUpComponent& Inventory();
    DYShieldComponent& Shield();
    DYPolarityAnimationComponent& PolarityAnimation();

    float shipSpeed = 0.6f;
    float polaritySwitchCooldown = 0.0f;
    DYBlackHole blackHole;
    DYMissleLauncher missileLauncher;
    DYGun spreadGun;
    DYGun radialGun;
    DYPowerupUI* radialSlotUI = nullptr;
    DYPowerupUI* blackHoleSlotUI = nullptr;
    bool exhaustOn = true;
    bool inputEnabled = true;
    bool invincible = false;

    // One frame of steering, firing and power-ups from these held actions
    // (Update polls the live ones when input is enabled).
    void HandleInput(const DYActionState& held);

private:
    void HandleInput();
    void StartPolarityAnimation(Polarity to);
    void SetExhaustColor(VOREN::vec4 color);
};

} // namespace DY
