// Storage of the pool registry and the component type counter.
#include "engine/ecs/registry.hpp"

namespace VOREN {

std::vector<VNSparseBase*> componentPools;

namespace {
// Frees the pools at program exit. Defined after componentPools in this file,
// so it is destroyed first and the list is still there to walk.
struct PoolOwner {
    ~PoolOwner() {
        for (VNSparseBase*& pool : componentPools) {
            delete pool;
            pool = nullptr;
        }
        componentPools.clear();
    }
} poolOwner;
} // namespace

std::uint32_t NextComponentTypeID() {
    static std::uint32_t counter = 0;
    return counter++;
}

void ClearComponentPools() {
    for (VNSparseBase* pool : componentPools)
        if (pool) pool->Clear();
}

void ResetEntityStore() {
    ClearComponentPools();
    VNEntity::ResetIDs();
}

} // namespace VOREN
