// Entity ids and the entity base class.
//
// An EntityID packs the slot index (bits 0-15) and the slot's generation
// (bits 16-31). Pools look components up by the index alone; the generation
// only guards the id allocator against recycling a slot twice.
#pragma once

#include <cstdint>
#include <vector>

namespace VOREN {

using EntityID = std::uint32_t;

constexpr std::uint32_t EntityIndex(EntityID id) { return id & 0xFFFFu; }
constexpr std::uint32_t EntityGeneration(EntityID id) { return id >> 16; }
constexpr EntityID MakeEntityID(std::uint32_t index, std::uint32_t generation) {
    return (index & 0xFFFFu) | ((generation & 0xFFFFu) << 16);
}

// Base of every game object. Constructing one hands out an id; destroying it
// removes its components from every pool and recycles the id. Entities are
// not copyable: two objects sharing one id would tear each other's
// components out of the pools.
class VNEntity {
public:
    VNEntity();
    virtual ~VNEntity();
    VNEntity(const VNEntity&) = delete;
    VNEntity& operator=(const VNEntity&) = delete;

    // Switches every component of this entity on or off.
    virtual void SetActive(bool active);

    EntityID id = 0;

    // The id allocator. A live slot holds its entity's full id; a free slot
    // holds the link to the next free slot (its index and the generation it
    // will get). The most recently freed slot is reused first.
    static std::vector<std::uint32_t> idSlots;
    static std::uint32_t freeHead;
    static std::uint32_t freeCount;

    static EntityID AllocateID();
    static void FreeID(EntityID id);
    // Forgets every slot; the next entity gets id 0 again.
    static void ResetIDs();
};

} // namespace VOREN
