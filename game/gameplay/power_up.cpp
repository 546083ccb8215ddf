// Power-up construction, switching, placement and the bounce box.
#include "game/gameplay/power_up.hpp"

#include <cmath>

#include "engine/ecs/collision.hpp"
#include "game/gameplay/collision_handlers.hpp"
#include "game/gameplay/entity_parts.hpp"
#include "game/gameplay/game_random.hpp"
#include "game/gameplay/render_parts.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Moves pooled pick-ups around a box and lets code that holds only an entity id find the object
// behind it. The constructor builds a pick-up switched off and links it into a list through the
// objects themselves, and the destructor unlinks it. SpawnKind gives a waiting pick-up its kind,
// drift and place, after which Update keeps it in the box until SetActive(false) frees it.
constexpr float kDriftSpeed = 0.6f;
constexpr float kLeft = -1.75f, kRight = 0.0f, kBottom = -1.0f, kTop = 1.0f;

// A random direction that is never close to straight up or down, so every
// drop drifts sideways into the player's half, at the drift speed.
vec2 DriftVelocity() {
    float x = 0.0f;
    do {
        // A roll of 0.55 gives x 0.05 and is drawn again; 0.7 gives 0.2 and is kept. Since x is
        // never near zero, the vector normalized below always has a length.
        x = GameRandUnit() - 0.5f;
    } while (!(std::fabs(x) > 0.1f));
    const float y = GameRandUnit() - 0.5f;
    return normalize(vec2(x, y)) * kDriftSpeed;
}
} // namespace

DYPowerUp* DYPowerUp::liveHead = nullptr;

DYPowerUp::DYPowerUp() {
    AddComponent<VNTransformComponent>(id);
    AddComponent<VNRenderableComponent>(id, RenderableIn(kPowerupObjectBatch));
    AddComponent<VNSpriteComponent>(id, 0.0f);
    AddComponent<VNPhysicsComponent>(id, vec2(100.0f, 100.0f));
    AddComponent<VNColliderComponent>(id);
    AddComponent<DYPowerUpComponent>(id);
    audioSystem.AddAudioSource(id, {{"resources/Audio/SFX/SCI-FI-EXPLOSION_GEN-HDF-20660.wav", false}});

    TransformOf(id).SetScale(0.1f, 0.1f);
    ColliderOf(id).SetLayer("PowerUp");
    ColliderOf(id).width = 0.05f; // looked up again: SetLayer moves colliders in their pool
    ColliderOf(id).height = 0.05f;

    VNEntity::SetActive(false);
    inUse = false;

    nextLive = liveHead;
    liveHead = this;
}

DYPowerUp::~DYPowerUp() {
    // Walks the links rather than the objects, so removing the head and removing one from the
    // middle are the same assignment.
    for (DYPowerUp** p = &liveHead; *p != nullptr; p = &(*p)->nextLive) {
        if (*p == this) {
            *p = nextLive;
            break;
        }
    }
}

DYPowerUp* DYPowerUp::Find(EntityID entity) {
    for (DYPowerUp* p = liveHead; p != nullptr; p = p->nextLive)
        if (p->id == entity) return p;
    return nullptr;
}

void DYPowerUp::SetActive(bool on) {
    VNEntity::SetActive(on);
    inUse = on;
}

void DYPowerUp::Update() {
    const vec2 p = TransformOf(id).position;
    vec2& v = PhysicsOf(id).velocity;
    // The velocity's sign is tested too, so a pick-up still outside after a turn is not turned
    // again. At x 0.1 a velocity of 0.4 becomes -0.4, and the next frame leaves it alone while it
    // flies back. This also brings in drops placed outside the box.
    if ((p.x < kLeft && v.x < 0.0f) || (p.x > kRight && v.x > 0.0f)) v.x = -v.x;
    if ((p.y < kBottom && v.y < 0.0f) || (p.y > kTop && v.y > 0.0f)) v.y = -v.y;
}

void DYPowerUp::SpawnKind(PowerUpKind kind, vec2 position) {
    Part<VNSpriteComponent>(id).textureIndex = PowerUpTextureIndex(kind);
    Component().kind = kind;
    PhysicsOf(id).velocity = DriftVelocity();
    SetActive(true);
    PlayEntitySound(id, 0);
    TransformOf(id).SetPosition(position.x, position.y, 0.0f);
}

DYPowerUpComponent& DYPowerUp::Component() { return Part<DYPowerUpComponent>(id); }

// The layers do not follow the enum's order: Spread is 0 but uses layer 4. A kind without a case
// here would show layer 0, the same as Radial.
float PowerUpTextureIndex(PowerUpKind kind) {
    switch (kind) {
    case Spread: return 4.0f;
    case Homing: return 1.0f;
    case Radial: return 0.0f;
    case BlackHole: return 2.0f;
    case Heal: return 5.0f;
    default: return 0.0f;
    }
}

} // namespace DY
