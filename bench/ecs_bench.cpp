// Per-frame cost of the entity-component core: physics plus the transform
// rebuild over a full pool, and one collision pass at a stage's load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/ecs/ecs.hpp"

namespace {

using namespace VOREN;

// Keeps the entities alive for one benchmark. They are cleared explicitly because members are
// destroyed after the destructor body, which would otherwise reset the store while the entities
// still existed.
struct Bodies {
    std::vector<std::unique_ptr<VNEntity>> entities;
    ~Bodies() {
        entities.clear();
        ResetEntityStore();
    }
};

// Fills the pool to kPoolCapacity, so the store has to be emptied first. Bodies keep moving from
// one iteration to the next; positions are never put back.
void BM_PhysicsAndTransformFrame(benchmark::State& state) {
    ResetEntityStore();
    Bodies bodies;
    const int n = static_cast<int>(kPoolCapacity);
    for (int i = 0; i < n; ++i) {
        auto e = std::make_unique<VNEntity>();
        auto* t = AddComponent<VNTransformComponent>(e->id);
        t->SetScale(0.05f, 0.05f);
        t->SetRotation(0.01f * i);
        auto* p = AddComponent<VNPhysicsComponent>(e->id, vec2(3, 3));
        p->velocity = vec2(0.001f * (i % 100), -0.5f);
        p->drag = 10.0f;
        bodies.entities.push_back(std::move(e));
    }
    for (auto _ : state) {
        // Physics runs before the transform rebuild so that the matrices reflect the positions of
        // the same frame.
        physicsSystem.Update(0.016666668f);
        transformSystem.Update(0.016666668f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    // A rate that is then inverted gives elapsed time divided by iterations * n, in seconds: 1000
    // iterations over 1000 entities in 0.02 s yield 2e-8, which is 20 ns.
    state.counters["ns_per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsAndTransformFrame)->Unit(benchmark::kMicrosecond);

// Lives outside the benchmark because the handler is a plain function and cannot capture a local.
int hits = 0;
void CountHit(EntityID, EntityID) { ++hits; }

// 450 player bullets against 60 enemies and 1300 enemy bullets against the
// player, spread over the play field so a realistic few of them meet.
void BM_CollisionPassStageLoad(benchmark::State& state) {
    ResetEntityStore();
    collisionSystem.Init();
    // AddCollisionHandler names only the other layer; its first layer is the one selected just
    // before, so each pair of calls must stay together.
    SelectCollisionLayer("EnemyBullet");
    AddCollisionHandler("Player", CountHit);
    SelectCollisionLayer("PlayerBullet");
    AddCollisionHandler("Enemy", CountHit);
    collisionSystem.selectedLayer = -1;

    Bodies bodies;
    // Callers give either a radius with zero width and height, or a box with zero radius.
    auto add = [&](const char* layer, float x, float y, float radius, float w, float h) {
        auto e = std::make_unique<VNEntity>();
        AddComponent<VNTransformComponent>(e->id)->SetPosition(x, y);
        auto* c = AddComponent<VNColliderComponent>(e->id);
        c->radius = radius;
        c->width = w;
        c->height = h;
        c->SetLayer(layer);
        bodies.entities.push_back(std::move(e));
    };
    add("Player", -1.2f, 0.0f, 0.0f, 0.05f, 0.05f);
    for (int i = 0; i < 60; ++i) add("Enemy", 0.2f + 0.025f * i, -0.9f + 0.03f * i, 0.0f, 0.08f, 0.08f);
    for (int i = 0; i < 450; ++i) add("PlayerBullet", -1.7f + 0.0075f * i, -0.9f + 0.004f * i, 0.02f, 0, 0);
    // Together the layers offer 450 * 60 + 1300 * 1 = 28300 pairs that have a handler.
    for (int i = 0; i < 1300; ++i) add("EnemyBullet", -1.75f + 0.0027f * i, 0.9f - 0.0014f * i, 0.015f, 0, 0);

    for (auto _ : state) {
        // Cleared on each pass so the reported count is that of one pass; nothing moves in
        // between.
        hits = 0;
        collisionSystem.Update(0.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    collisionSystem.Init();
}
BENCHMARK(BM_CollisionPassStageLoad)->Unit(benchmark::kMicrosecond);

} // namespace
