// The entity id allocator and the entity base class.
#include "engine/ecs/entity.hpp"

#include "engine/ecs/registry.hpp"

namespace VOREN {

std::vector<std::uint32_t> VNEntity::idSlots;
std::uint32_t VNEntity::freeHead = 0;
std::uint32_t VNEntity::freeCount = 0;

EntityID VNEntity::AllocateID() {
    if (freeCount > 0) {
        const EntityID id = freeHead;
        const std::uint32_t i = EntityIndex(id);
        freeHead = idSlots[i];
        idSlots[i] = id;
        --freeCount;
        return id;
    }
    const auto i = static_cast<std::uint32_t>(idSlots.size() & 0xFFFFu);
    idSlots.push_back(i);
    return i;
}

void VNEntity::FreeID(EntityID id) {
    const std::uint32_t i = EntityIndex(id);
    // A slot that no longer holds this id was already recycled, or the
    // allocator was reset since; linking it again would corrupt the chain.
    if (i >= idSlots.size() || idSlots[i] != id) return;
    idSlots[i] = freeHead;
    freeHead = MakeEntityID(i, EntityGeneration(id) + 1);
    ++freeCount;
}

void VNEntity::ResetIDs() {
    idSlots.clear();
    freeHead = 0;
    freeCount = 0;
}

VNEntity::VNEntity() : id(AllocateID()) {}

VNEntity::~VNEntity() {
    for (VNSparseBase* pool : componentPools)
        if (pool) pool->Remove(EntityIndex(id));
    FreeID(id);
}

void VNEntity::SetActive(bool active) {
    for (VNSparseBase* pool : componentPools)
        if (pool) pool->SetActive(EntityIndex(id), active);
}

} // namespace VOREN
