// Renderer benchmarks (run under Xvfb: they need a GL context):
//  - CPU time of the collect step for 5000 renderable entities in one batch;
//  - GL draw and dispatch calls in one frame for N batches and M entities,
//    which should be one per non-empty batch plus the fixed particle, blur
//    and composite draws, whatever M is.
#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/renderer.hpp"
#include "support/gl_context.hpp"
#include "support/render_test_batches.hpp"

using namespace VOREN;

namespace {

struct Scene {
    std::unique_ptr<VNRendererSystem> renderer;
    std::unique_ptr<DYTest::TestTarget> target;
    std::vector<std::shared_ptr<DYTest::SpriteTestBatch>> batches;

    Scene(int batchCount, int entities, int width = 192, int height = 108) {
        ResetEntityStore();
        renderer = std::make_unique<VNRendererSystem>();
        renderer->Init(width, height);
        target = std::make_unique<DYTest::TestTarget>(width, height);
        renderer->SetOutputTarget(target->framebuffer, width, height);
        for (int b = 0; b < batchCount; ++b) {
            batches.push_back(std::make_shared<DYTest::SpriteTestBatch>("b", vec4(1, 1, 1, 1), 0.5f, 5000));
            renderer->AddRenderBatch(batches.back());
        }
        for (int i = 0; i < entities; ++i) {
            const EntityID id = static_cast<EntityID>(i);
            auto* t = AddComponent<VNTransformComponent>(id);
            t->SetPosition(-1.5f + 3.0f * (i % 100) / 100.0f, -0.9f + 1.8f * (i / 100) / 50.0f, 0.0f);
            t->SetScale(0.02f, 0.02f);
            t->RebuildModelMatrix();
            AddComponent<VNRenderableComponent>(id, static_cast<std::uint32_t>(i % batchCount));
        }
    }
    ~Scene() {
        renderer.reset();
        ResetEntityStore();
    }
};

bool HaveContext(benchmark::State& state) {
    if (DYTest::GLContext::Get().Window()) return true;
    state.SkipWithError("no GL context (run under xvfb-run)");
    return false;
}

void BM_Collect5000InOneBatch(benchmark::State& state) {
    if (!HaveContext(state)) return;
    Scene scene(1, 5000);
    scene.renderer->Update(0.0f); // first frame: fence in place, buffers touched
    for (auto _ : state) {
        scene.renderer->Collect();
        benchmark::DoNotOptimize(scene.batches[0]->instanceCount);
        scene.batches[0]->instanceCount = 0;
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Collect5000InOneBatch)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawCalls(benchmark::State& state) {
    if (!HaveContext(state)) return;
    const int batchCount = static_cast<int>(state.range(0));
    const int entities = static_cast<int>(state.range(1));
    Scene scene(batchCount, entities);
    scene.renderer->AddComputeBatch(std::make_shared<DYTest::ParticleTestBatch>(16, 8));
    int draws = 0, dispatches = 0;
    for (auto _ : state) {
        DYTest::DrawCallCounter counter;
        scene.renderer->Update(1.0f / 60.0f);
        glFinish();
        draws = DYTest::DrawCallCounter::draws;
        dispatches = DYTest::DrawCallCounter::dispatches;
    }
    state.counters["batches"] = batchCount;
    state.counters["entities"] = entities;
    state.counters["draws_per_frame"] = draws;
    state.counters["dispatches_per_frame"] = dispatches;
}
BENCHMARK(BM_FrameDrawCalls)
    ->Args({1, 100})
    ->Args({1, 5000})
    ->Args({8, 100})
    ->Args({8, 5000})
    ->Args({20, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Wall time of one whole frame at the game's size (on llvmpipe the 20 blur
// passes dominate; tests and e2e runs budget for it).
void BM_FullFrame1080p(benchmark::State& state) {
    if (!HaveContext(state)) return;
    Scene scene(8, 2000, 1920, 1080);
    for (auto _ : state) {
        scene.renderer->Update(1.0f / 60.0f);
        glFinish();
    }
}
BENCHMARK(BM_FullFrame1080p)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
