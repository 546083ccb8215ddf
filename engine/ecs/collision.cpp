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
        std::printf("Collision layer table is full (%d layers), ignoring layer \"%s\"\n", kMaxLayers, name.c_str());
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

namespace {

using Shape = VNCollisionSystem::Shape;

inline Shape ShapeOf(const VNColliderComponent& c, const VNTransformComponent& t) {
    return Shape{t.position, t.position + c.offset, c.radius, c.width, c.height, c.radius == 0.0f};
}

// A circle against a box; here the box extents are full sizes.
inline bool CircleMeetsBox(const Shape& circle, const Shape& box) {
    const vec2 cc = circle.centre, cb = box.centre;
    const float left = cb.x - box.width * 0.5f, right = cb.x + box.width * 0.5f;
    const float bottom = cb.y - box.height * 0.5f, top = cb.y + box.height * 0.5f;
    const float nx = cc.x > right ? right : (left > cc.x ? left : cc.x);
    const float ny = cc.y > top ? top : (bottom > cc.y ? bottom : cc.y);
    const float dx = cc.x - nx, dy = cc.y - ny;
    return circle.radius >= 0.0f && circle.radius * circle.radius >= dx * dx + dy * dy;
}

inline bool Meets(const Shape& q, const Shape& r) {
    if (q.box && r.box) {
        // Strict: boxes that only touch do not meet. Extents are halves here.
        const vec2 d = q.centre - r.centre;
        return q.width + r.width > std::fabs(d.x) && q.height + r.height > std::fabs(d.y);
    }
    if (!q.box && !r.box) {
        // True distance between the owners' positions; offsets do not apply.
        // Compared squared, which orders the same for a non-negative sum.
        const float sum = q.radius + r.radius;
        const vec2 d = q.position - r.position;
        return sum >= 0.0f && sum * sum >= dot(d, d);
    }
    return q.box ? CircleMeetsBox(r, q) : CircleMeetsBox(q, r);
}

} // namespace

void VNCollisionSystem::Update(float) {
    auto& pool = GetComponentPool<VNColliderComponent>();
    if (pool.Empty()) return;
    auto& transforms = GetComponentPool<VNTransformComponent>();
    const std::size_t n = pool.Size(), transformCount = transforms.Size();

    // Each collider's transform, looked up once per pass. Handlers may move
    // entities, reshape and switch colliders off, which these pointers see;
    // they must not add or remove components, which would invalidate them.
    ownerTransforms.resize(n);
    for (std::size_t p = 0; p < n; ++p) ownerTransforms[p] = transforms.Get(EntityIndex(pool.dense[p].owner));

    for (int i = 0; i < layerCount; ++i) {
        for (int j = 0; j < layerCount; ++j) {
            if (i == j || handlers[i][j] == nullptr) continue;
            // Handlers cannot re-layer colliders, so the ranges hold for the pair.
            const int iLast = LayerLast(i), jFirst = layerStart[j], jLast = LayerLast(j);
            for (int k = layerStart[i]; k <= iLast; ++k) {
                const VNColliderComponent& q = pool.dense[k];
                const VNTransformComponent* tq = ownerTransforms[k];
                if (!q.active || !tq) continue;
                Shape qs = ShapeOf(q, *tq);
                for (int l = jFirst; l <= jLast; ++l) {
                    const VNColliderComponent& r = pool.dense[l];
                    const VNTransformComponent* tr = ownerTransforms[l];
                    if (!r.active || !tr || !Meets(qs, ShapeOf(r, *tr))) continue;
                    Report(q, r);
                    if (pool.Size() != n || transforms.Size() != transformCount) {
                        std::printf("Collision handler added or removed components; collision pass stopped\n");
                        return;
                    }
                    // q is tested against the rest of layer j even when the
                    // handler switched it off: its active flag was read once,
                    // before this layer's run, as r's is read before each test.
                    qs = ShapeOf(q, *tq); // the handler may have moved or reshaped it
                }
            }
        }
    }
}

void VNCollisionSystem::Report(const VNColliderComponent& q, const VNColliderComponent& r) {
    // A circle meeting a box always comes first and names the cell, whichever
    // side of the layer pair it was visited from.
    const bool swap = q.radius == 0.0f && r.radius != 0.0f;
    const VNColliderComponent& first = swap ? r : q;
    const VNColliderComponent& second = swap ? q : r;
    if (first.layer >= kTableSize || second.layer >= kTableSize) return;
    if (VNCollisionHandler h = handlers[first.layer][second.layer]) h(first.owner, second.owner);
}

} // namespace VOREN
