// Exhaust, explosion and menu-spark particle batches.
#include "game/batches/particle_batches.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/clock.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "game/batches/box_emitter_component.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Tolerance per channel for IsRandomBurstColor. It is small enough that a very dark colour such as
// (0.01, 0, 0, 1) still counts as a real colour.
constexpr float kColorEpsilon = 1.1920929e-7f;

// Each batch calls this once in its constructor and keeps the engine, so batches draw from
// separate sequences and a burst continues where the last one stopped.
std::mt19937 SeededEngine() {
    std::random_device device;
    return std::mt19937(device());
}

// Turns a speed and an angle into a velocity. Angles run from the positive x axis toward positive
// y, so speed 0.14 at 90 degrees gives roughly (0, 0.14).
vec2 Launch(float speed, int degrees) {
    const float theta = static_cast<float>(degrees) * (kPi / 180.0f);
    return vec2(speed * std::cos(theta), speed * std::sin(theta));
}

} // namespace

// Opaque black serves as the marker for a random colour, so an explosion cannot ask for plain
// black. Alpha is part of the test: (0, 0, 0, 0) is not the marker.
bool IsRandomBurstColor(vec4 c) {
    return std::fabs(c.x) <= kColorEpsilon && std::fabs(c.y) <= kColorEpsilon && std::fabs(c.z) <= kColorEpsilon &&
           std::fabs(c.w - 1.0f) <= kColorEpsilon;
}

// ---- exhaust ---------------------------------------------------------------

DYExhaustComputeBatch::DYExhaustComputeBatch(std::uint32_t perSlot, std::uint32_t slots)
    : VNParticleComputeBatch(perSlot, slots, "resources/Shaders/exhaust_compute.glsl",
                             "resources/Shaders/exhaust_vs.glsl", "resources/Shaders/exhaust_fs.glsl"),
      random(SeededEngine()) {}

// Writes one burst into the slot's records from the entity's emitter. Without an emitter nothing
// is written; without a transform the origin falls back to a default vec2 plus the emitter's
// offset.
void DYExhaustComputeBatch::EmitBurst(EntityID entity, const VNParticleSlot& slot) {
    const VNEmitterComponent* emitter = GetComponent<VNEmitterComponent>(entity);
    if (!emitter) return;
    const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity);
    const vec2 origin = (transform ? transform->position : vec2()) + emitter->offset;
    VNEmitterDistributions dist(*emitter);
    // A count past the slot would spill into the next burst's records.
    const std::uint32_t n = slot.Clamp(emitter->count);
    for (std::uint32_t i = 0; i < n; ++i) {
        VNParticleRecord* p = slot.At(i);
        p->color = emitter->color;
        p->position = origin;
        p->alive = 1;
        // Only the first lifetime entry is read, so all particles of a burst start with the same
        // life.
        p->life = emitter->lifetime[0];
        // Drawn in its own statement because C++ does not fix the order in which function
        // arguments are evaluated. Speed is thus always taken from the engine before the angle.
        const float speed = dist.speed(random);
        p->velocity = Launch(speed, dist.angleDegrees(random));
    }
}

// ---- explosion -------------------------------------------------------------

DYExplosionComputeBatch::DYExplosionComputeBatch(std::uint32_t perSlot, std::uint32_t slots)
    : VNParticleComputeBatch(perSlot, slots, "resources/Shaders/explosion_compute.glsl",
                             "resources/Shaders/explosion_vs.glsl", "resources/Shaders/explosion_fs.glsl"),
      random(SeededEngine()) {}

// Unlike the exhaust, this needs a transform and starts every particle exactly at its position,
// without the emitter's offset.
void DYExplosionComputeBatch::EmitBurst(EntityID entity, const VNParticleSlot& slot) {
    const VNEmitterComponent* emitter = GetComponent<VNEmitterComponent>(entity);
    const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity);
    // Every exploding entity has both; one that does not is skipped rather
    // than read through a null pointer.
    if (!emitter || !transform) return;
    vec4 burst = emitter->color;
    if (IsRandomBurstColor(burst)) {
        std::uniform_real_distribution<float> channel(0.0f, 1.0f);
        // The channels are drawn one by one in a fixed order, and once per burst, so all its
        // particles share a base colour.
        const float r = channel(random);
        const float g = channel(random);
        const float b = channel(random);
        burst = vec4(r, g, b, 1.0f);
    }
    VNEmitterDistributions dist(*emitter);
    std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
    const std::uint32_t n = slot.Clamp(emitter->count);
    for (std::uint32_t i = 0; i < n; ++i) {
        VNParticleRecord* p = slot.At(i);
        // One random value per particle shifts the channels together, alpha included, so particles
        // differ in brightness around the burst's colour. A channel at 0.5 lands between 0.3 and
        // 0.7; nothing clamps the sum, so channels near 0 or 1 can leave that range.
        p->color = burst + vec4(jitter(random));
        p->position = transform->position;
        p->life = emitter->lifetime[0];
        const float speed = dist.speed(random);
        p->velocity = Launch(speed, dist.angleDegrees(random));
        p->alive = 1;
    }
}

// ---- menu sparks -----------------------------------------------------------

DYBoxComputeBatch::DYBoxComputeBatch(std::uint32_t perSlot, std::uint32_t slots)
    : VNParticleComputeBatch(perSlot, slots, "resources/Shaders/box_compute.glsl", "resources/Shaders/box_vs.glsl",
                             "resources/Shaders/box_fs.glsl"),
      random(SeededEngine()) {}

// Takes only the position and the box from the entity; colour, speed, angle and life are fixed
// here. If either component is absent, the slot is left untouched.
void DYBoxComputeBatch::EmitBurst(EntityID entity, const VNParticleSlot& slot) {
    const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity);
    const DYBoxEmitterComponent* box = GetComponent<DYBoxEmitterComponent>(entity);
    if (!transform || !box) return;
    std::uniform_real_distribution<float> speedDist(0.13f, 0.15f);
    // Both ends are included, so sparks move within 5 degrees of the positive y axis. At speed
    // 0.15 and 85 degrees the sideways part is only about 0.013.
    std::uniform_int_distribution<int> angleDist(85, 95);
    // A box given corner to corner the wrong way round is still the same box.
    std::uniform_real_distribution<float> xDist(std::min(box->boxMin.x, box->boxMax.x),
                                                std::max(box->boxMin.x, box->boxMax.x));
    // The standard distribution requires its lower bound not to exceed the upper, hence the
    // sorting: corners at y 2 and -1 give the range -1 to 2.
    std::uniform_real_distribution<float> yDist(std::min(box->boxMin.y, box->boxMax.y),
                                                std::max(box->boxMin.y, box->boxMax.y));
    // There is no emitter count here, so a burst fills the slot to its capacity.
    for (std::uint32_t i = 0; i < slot.Capacity(); ++i) {
        DYBoxParticleRecord* p = slot.At<DYBoxParticleRecord>(i);
        p->color = vec4(0.0f, 1.0f, 1.0f, 1.0f);
        const float speed = speedDist(random);
        p->velocity = Launch(speed, angleDist(random));
        const float x = xDist(random);
        const float y = yDist(random);
        // The box is relative to the entity: a transform at (3, 1) and a drawn offset of (0.5, -1)
        // place the spark at (3.5, 0).
        p->position = transform->position + vec2(x, y);
        p->life = 1.2f;
        p->alive = 1;
    }
}

// Extends the base class's uniforms instead of replacing them, so the base call must stay.
// elapsedTime receives gameTime, not the step dt.
void DYBoxComputeBatch::SetSimulationUniforms(float dt) {
    VNParticleComputeBatch::SetSimulationUniforms(dt);
    computeProgram->SetFloat("elapsedTime", gameTime);
}

} // namespace DY
