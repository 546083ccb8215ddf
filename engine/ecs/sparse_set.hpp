// Fixed-capacity component pools.
//
// Every component type has one VNSparseSet: a packed array of values (walked
// by the systems every frame) and a sparse table from entity index to the
// value's position. Storage is reserved once for the full capacity, so the
// packed array never reallocates and pointers into it stay valid until the
// next Remove or Clear on that pool.
#pragma once

#include "engine/errors.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ecs/component.hpp"

namespace VOREN {

inline constexpr std::size_t kPoolCapacity = 5000;

// Type-erased view of a pool, so the engine can empty or switch every pool
// without knowing its component type.
class VNSparseBase {
public:
    virtual ~VNSparseBase() = default;
    virtual void Remove(std::uint32_t entityIndex) = 0;
    virtual void Clear() = 0;
    virtual void SetActive(std::uint32_t entityIndex, bool active) = 0;
};

template <typename T, std::size_t Capacity = kPoolCapacity>
class VNSparseSet final : public VNSparseBase {
    static_assert(Capacity < 0xFFFF, "0xFFFF marks an empty sparse entry");

public:
    static constexpr std::uint16_t kNone = 0xFFFF;
    static constexpr std::size_t capacity = Capacity;

    std::vector<T> dense;
    std::vector<std::uint16_t> denseEntities;
    std::array<std::uint16_t, Capacity> sparse;

    VNSparseSet() {
        dense.reserve(Capacity);
        denseEntities.reserve(Capacity);
        sparse.fill(kNone);
    }

    // Position of the entity's value in dense, or kNone. The second test
    // guards against a sparse entry left over from a swap-remove.
    std::uint16_t PositionOf(std::uint32_t entityIndex) const {
        const std::uint32_t idx = entityIndex & 0xFFFFu;
        if (idx >= Capacity) return kNone;
        const std::uint16_t p = sparse[idx];
        if (p == kNone || p >= denseEntities.size() || denseEntities[p] != idx) return kNone;
        return p;
    }

    bool Has(std::uint32_t entityIndex) const { return PositionOf(entityIndex) != kNone; }

    T* Get(std::uint32_t entityIndex) {
        const std::uint16_t p = PositionOf(entityIndex);
        return p == kNone ? nullptr : &dense[p];
    }

    // Stores value for the entity unless the index is out of range or the
    // entity already has one (an existing value is never replaced).
    T* Add(std::uint32_t entityIndex, T value) {
        const std::uint32_t idx = entityIndex & 0xFFFFu;
        if (idx >= Capacity || Has(idx)) return nullptr;
        dense.push_back(std::move(value));
        denseEntities.push_back(static_cast<std::uint16_t>(idx));
        sparse[idx] = static_cast<std::uint16_t>(dense.size() - 1);
        VN_ASSERT(dense.size() <= Capacity && dense.size() == denseEntities.size(), "a pool past its capacity");
        return &dense.back();
    }

    // Swap-remove: the last value moves into the hole.
    void Remove(std::uint32_t entityIndex) override {
        const std::uint32_t idx = entityIndex & 0xFFFFu;
        const std::uint16_t p = PositionOf(idx);
        if (p == kNone) return;
        const std::uint16_t last = denseEntities.back();
        dense[p] = dense.back();
        denseEntities[p] = last;
        sparse[last] = p;
        sparse[idx] = kNone; // after the line above, so removing the last value clears it
        dense.pop_back();
        denseEntities.pop_back();
    }

    void Clear() override {
        dense.clear(); // keeps the reserved storage
        denseEntities.clear();
        sparse.fill(kNone);
    }

    void SetActive(std::uint32_t entityIndex, bool active) override {
        if (T* c = Get(entityIndex)) c->active = active;
    }

    // Exchanges the values at two positions and keeps every entity pointing
    // at its own value. Used by the collision system to keep layers sorted.
    void SwapPositions(std::size_t a, std::size_t b) {
        if (a == b || a >= dense.size() || b >= dense.size()) return;
        std::swap(dense[a], dense[b]);
        std::swap(denseEntities[a], denseEntities[b]);
        sparse[denseEntities[a]] = static_cast<std::uint16_t>(a);
        sparse[denseEntities[b]] = static_cast<std::uint16_t>(b);
    }

    std::size_t Size() const { return dense.size(); }
    bool Empty() const { return dense.empty(); }
};

} // namespace VOREN
