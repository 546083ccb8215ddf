// Collision between named layers.
//
// Colliders are boxes or circles. Each layer name gets a small index on first
// use, and the collider pool is kept sorted by layer so one layer's colliders
// form a contiguous range (layerStart). Once per frame the system tests every
// layer pair that has a handler and calls it for each pair that meets. Names
// and handlers persist for the whole run; the ranges are reset when a scene
// is left, together with the pool.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ecs/component.hpp"
#include "engine/ecs/system.hpp"
#include "engine/math/math.hpp"

namespace VOREN {

class VNTransformComponent;

using VNCollisionHandler = void (*)(EntityID first, EntityID second);

inline constexpr std::uint16_t kNoCollisionLayer = 0xFFFF;

class VNColliderComponent : public VNComponent {
public:
    float radius = 0.0f; // 0: a box; otherwise a circle of this radius
    float width = 0.0f;
    float height = 0.0f;
    vec2 offset{0.0f, 0.0f}; // centre relative to the owner's position
    std::uint16_t layer = kNoCollisionLayer;

    // Gives this collider its layer and moves it into its layer's range.
    // Colliders must receive their layers in the order they were added.
    void SetLayer(const std::string& name);
};

class VNCollisionSystem : public VNSystem {
public:
    // Ten slots, one of which marks the end and one is looked at ahead when
    // inserting: eight layers can be used.
    static constexpr int kTableSize = 10;
    static constexpr int kMaxLayers = kTableSize - 2;

    std::int16_t selectedLayer = -1;
    std::uint16_t layerCount = 0;
    std::array<std::array<VNCollisionHandler, kTableSize>, kTableSize> handlers{};
    std::map<std::string, std::uint16_t> layerIndexByName;
    std::array<std::uint16_t, kTableSize> layerStart{};

    void Init() override;           // empties the whole table
    void Update(float dt) override; // dt is not used

    // Index of the name, registering it if new; kNoCollisionLayer when the
    // table is full (reported once per name).
    std::uint16_t RegisterLayer(const std::string& name);
    void SelectCollisionLayer(const std::string& name);
    void AddCollisionHandler(const std::string& name, VNCollisionHandler handler);
    void SetLayer(VNColliderComponent& collider, const std::string& name);

    // Position of the last collider of a layer (inclusive), given the pool's
    // current size; -1 when the pool is empty.
    int LayerLast(int layer) const;

    // What a scene switch does: every layer range starts at 0 again.
    void ResetLayerPositions();

    // One side of a pair test: a collider with its owner's position.
    struct Shape {
        vec2 position; // the owner's; circles meet circles on these
        vec2 centre;   // with the offset
        float radius, width, height;
        bool box;
    };

private:
    void Report(const VNColliderComponent& q, const VNColliderComponent& r);
    std::vector<const VNTransformComponent*> ownerTransforms; // by collider position, per pass
};

extern VNCollisionSystem collisionSystem;

// Shorthands on the one collision system, as scenes call them in Load.
void SelectCollisionLayer(const std::string& name);
void AddCollisionHandler(const std::string& name, VNCollisionHandler handler);

} // namespace VOREN
