// The process-wide pool registry: one VNSparseSet per component type,
// indexed by ComponentTypeID<T>(). Pools are made on first use, emptied (never
// destroyed) when a scene is left, and live until the program ends.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/entity.hpp"
#include "engine/ecs/sparse_set.hpp"

namespace VOREN {

// Owned by the registry (freed at program exit). A slot is null only between
// growing the list and storing the new pool.
extern std::vector<VNSparseBase*> componentPools;

// Next free component type id; separate from the scene id counter.
std::uint32_t NextComponentTypeID();

// T's slot in componentPools, fixed on the first call for T.
template <typename T>
std::uint32_t ComponentTypeID() {
    static const std::uint32_t id = NextComponentTypeID();
    return id;
}

template <typename T>
using VNPool = VNSparseSet<T, kPoolCapacity>;

template <typename T>
void RegisterComponent() {
    static_assert(std::is_base_of_v<VNComponent, T>, "components derive from VNComponent");
    const std::uint32_t id = ComponentTypeID<T>();
    if (componentPools.size() < id + 1) componentPools.resize(id + 1, nullptr);
    if (componentPools[id] == nullptr) componentPools[id] = new VNPool<T>();
}

template <typename T>
VNPool<T>& GetComponentPool() {
    const std::uint32_t id = ComponentTypeID<T>();
    if (id >= componentPools.size() || componentPools[id] == nullptr) RegisterComponent<T>();
    return *static_cast<VNPool<T>*>(componentPools[id]);
}

// The component of the entity holding this index, or null. The generation is
// not compared: an outdated id finds whoever holds the slot now.
template <typename T>
T* GetComponent(EntityID entity) {
    return GetComponentPool<T>().Get(EntityIndex(entity));
}

// Adds a component built from args (or a copy of a ready T value), with
// owner set to the entity's full id. Returns the stored component, or null
// when the index is 5000 or more or the entity already has a T (the old one
// is kept).
template <typename T, typename... Args>
T* AddComponent(EntityID entity, Args&&... args) {
    auto& pool = GetComponentPool<T>();
    if (pool.Has(EntityIndex(entity)) || EntityIndex(entity) >= kPoolCapacity) return nullptr;
    T value(std::forward<Args>(args)...);
    value.owner = entity;
    return pool.Add(EntityIndex(entity), std::move(value));
}

// Empties every pool, in registry order.
void ClearComponentPools();

// What a scene switch does to the entity store: every pool emptied, entity
// ids restarting at 0.
void ResetEntityStore();

} // namespace VOREN
