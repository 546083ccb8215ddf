// Small accessors for the engine components every gameplay entity carries.
// Gameplay entities add their components in their constructors and keep them
// until the scene ends, so these lookups never fail for them; handlers that
// receive ids from the collision system use GetComponent and check instead.
#pragma once

#include "engine/ecs/ecs.hpp"
#include "engine/errors.hpp"

namespace DY {

template <typename T>
inline T& Part(VOREN::EntityID id) {
    T* part = VOREN::GetComponent<T>(id);
    VN_ASSERT(part != nullptr, "Part<T> of an entity that was not built with that component");
    return *part;
}

inline VOREN::VNTransformComponent& TransformOf(VOREN::EntityID id) { return Part<VOREN::VNTransformComponent>(id); }
inline VOREN::VNPhysicsComponent& PhysicsOf(VOREN::EntityID id) { return Part<VOREN::VNPhysicsComponent>(id); }
inline VOREN::VNColliderComponent& ColliderOf(VOREN::EntityID id) { return Part<VOREN::VNColliderComponent>(id); }

// Active flag of one component of an entity.
template <typename T>
inline void SetPartActive(VOREN::EntityID id, bool on) {
    if (T* c = VOREN::GetComponent<T>(id)) c->active = on;
}
template <typename T>
inline bool PartActive(VOREN::EntityID id) {
    const T* c = VOREN::GetComponent<T>(id);
    return c != nullptr && c->active;
}

} // namespace DY
