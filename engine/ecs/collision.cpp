// Layer bookkeeping and the pair tests of the collision system.
#include "engine/ecs/collision.hpp"

#include <cmath>
#include <cstdio>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"

namespace VOREN {

VNCollisionSystem collisionSystem;

void VNColliderComponent::SetLayer(const std::string& name) { collisionSystem.SetLayer(*this, name); }

void SelectCollisionLayer(const std::string& name) { collisionSystem.SelectCollisionLayer(name); }

void AddCollisionHandler(const std::string& name, VNCollisionHandler handler) {
    collisionSystem.AddCollisionHandler(name, handler);
}

void VNCollisionSystem::Init() {
    selectedLayer = -1;
    layerCount = 0;
    handlers = {};
    layerIndexByName.clear();
    layerStart = {};
}

void VNCollisionSystem::ResetLayerPositions() { layerStart = {}; }

std::uint16_t VNCollisionSystem::RegisterLayer(const std::string& name) {
    auto it = layerIndexByName.find(name);
    if (it != layerIndexByName.end()) return it->second;
    if (layerCount >= kMaxLayers) {
        std::printf("Collision layer table is full (%d layers), ignoring layer \"%s\"\n", kMaxLayers,
                    name.c_str());
        layerIndexByName.emplace(name, kNoCollisionLayer); // report it once
        return kNoCollisionLayer;
    }
    layerIndexByName.emplace(name, layerCount);
    return layerCount++;
}

void VNCollisionSystem::SelectCollisionLayer(const std::string& name) {
    const std::uint16_t l = RegisterLayer(name);
    selectedLayer = l == kNoCollisionLayer ? -1 : static_cast<std::int16_t>(l);
}

void VNCollisionSystem::AddCollisionHandler(const std::string& name, VNCollisionHandler handler) {
    const std::uint16_t l = RegisterLayer(name);
    if (selectedLayer < 0 || l == kNoCollisionLayer) return;
    handlers[selectedLayer][l] = handler;
}

int VNCollisionSystem::LayerLast(int layer) const {
    const int n = static_cast<int>(GetComponentPool<VNColliderComponent>().Size());
    const int s = layerStart[layer];
    int last;
    if (s >= n) last = n - 1;
    else {
        const int e = layerStart[layer + 1];
        last = e == s ? s : e - 1;
    }
    // A collider removed in mid-scene leaves the ranges pointing past the
    // pool's end; never hand out a position that is not there.
    return last < n ? last : n - 1;
}

void VNCollisionSystem::SetLayer(VNColliderComponent& collider, const std::string& name) {
    auto it = layerIndexByName.find(name);
    if (it != layerIndexByName.end() && it->second == collider.layer) return;
    const std::uint16_t L = RegisterLayer(name);
    if (L == kNoCollisionLayer) return;

    auto& pool = GetComponentPool<VNColliderComponent>();
    const std::uint16_t self = pool.PositionOf(EntityIndex(collider.owner));
    if (self == pool.kNone || &pool.dense[self] != &collider) {
        collider.layer = L; // not a pooled collider: nothing to order
        return;
    }

    for (int k = L + 1; k < kTableSize; ++k)
        if (layerStart[k] < 4999) ++layerStart[k];
    collider.layer = L;

    // Walk the collider down past every later layer: each step swaps the
    // carried collider with the first one of the next non-empty layer.
    pool.SwapPositions(self, static_cast<std::size_t>(LayerLast(L)));
    const std::uint16_t hole = self; // where the carried collider now sits
    for (int i = L + 1; i < layerCount; ++i)
        if (LayerLast(i + 1) != LayerLast(i)) pool.SwapPositions(hole, static_cast<std::size_t>(LayerLast(i)));
}

void VNCollisionSystem::Update(float) {
    auto& pool = GetComponentPool<VNColliderComponent>();
    if (pool.Empty()) return;
    for (int i = 0; i < layerCount; ++i) {
        for (int j = 0; j < layerCount; ++j) {
            if (i == j || handlers[i][j] == nullptr) continue;
            // Bounds are re-read at every step: handlers may move colliders
            // or switch them off, and must not shrink the pool under us.
            for (int k = layerStart[i]; k <= LayerLast(i) && k < static_cast<int>(pool.Size()); ++k) {
                if (!pool.dense[k].active) continue;
                for (int l = layerStart[j]; l <= LayerLast(j) && l < static_cast<int>(pool.Size()); ++l) {
                    if (!pool.dense[k].active) break;
                    if (!pool.dense[l].active) continue;
                    TestPair(pool.dense[k], pool.dense[l]);
                    if (k >= static_cast<int>(pool.Size())) break;
                }
            }
        }
    }
}

void VNCollisionSystem::TestPair(const VNColliderComponent& q, const VNColliderComponent& r) {
    auto& transforms = GetComponentPool<VNTransformComponent>();
    const VNTransformComponent* tq = transforms.Get(EntityIndex(q.owner));
    const VNTransformComponent* tr = transforms.Get(EntityIndex(r.owner));
    if (!tq || !tr) return;
    // Copies: a handler may rewrite the colliders while we still need them.
    const EntityID qOwner = q.owner, rOwner = r.owner;
    const std::uint16_t qLayer = q.layer, rLayer = r.layer;
    if (qLayer >= kTableSize || rLayer >= kTableSize) return;

    const bool qBox = q.radius == 0.0f, rBox = r.radius == 0.0f;
    if (qBox && rBox) {
        const vec2 cq = tq->position + q.offset, cr = tr->position + r.offset;
        // Strict: boxes that only touch do not meet. Extents are halves here.
        if (q.width + r.width > std::fabs(cq.x - cr.x) && q.height + r.height > std::fabs(cq.y - cr.y))
            if (VNCollisionHandler h = handlers[qLayer][rLayer]) h(qOwner, rOwner);
        return;
    }
    if (!qBox && !rBox) {
        // True distance between the owners' positions; offsets do not apply.
        const float d = distance(tq->position, tr->position);
        if (q.radius + r.radius >= d)
            if (VNCollisionHandler h = handlers[qLayer][rLayer]) h(qOwner, rOwner);
        return;
    }
    // One circle, one box; here the box extents are full sizes.
    const VNColliderComponent& circle = qBox ? r : q;
    const VNColliderComponent& box = qBox ? q : r;
    const vec2 cc = (qBox ? tr : tq)->position + circle.offset;
    const vec2 cb = (qBox ? tq : tr)->position + box.offset;
    const float left = cb.x - box.width * 0.5f, right = cb.x + box.width * 0.5f;
    const float bottom = cb.y - box.height * 0.5f, top = cb.y + box.height * 0.5f;
    vec2 nearest = cc;
    if (cc.x > right) nearest.x = right;
    else if (left > cc.x) nearest.x = left;
    if (cc.y > top) nearest.y = top;
    else if (bottom > cc.y) nearest.y = bottom;
    if (circle.radius >= distance(cc, nearest)) {
        const EntityID circleOwner = qBox ? rOwner : qOwner, boxOwner = qBox ? qOwner : rOwner;
        const std::uint16_t circleLayer = qBox ? rLayer : qLayer, boxLayer = qBox ? qLayer : rLayer;
        if (VNCollisionHandler h = handlers[circleLayer][boxLayer]) h(circleOwner, boxOwner);
    }
}

} // namespace VOREN
