// Game batch benchmarks (run under Xvfb: they need a GL context), on a busy
// stage built from the real batches in the stages' registration order:
//  - CPU time to collect every renderable entity into its batches and submit
//    every batch's draws for one frame (1500 ships and bullets, 10 power-ups,
//    12 trails, the player, the backdrop and all HUD batches); the GPU's own
//    work is waited for outside the timed part;
//  - GL draw calls in one whole frame, which stay the same whatever the
//    number of ships: one per non-empty batch (the multi-pass batches their
//    fixed passes), plus the particle, blur and composite draws.
#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/clock.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/trail.hpp"
#include "game/batches/background_batch.hpp"
#include "game/batches/character_batch.hpp"
#include "game/batches/health_bar_batch.hpp"
#include "game/batches/menu_button_batch.hpp"
#include "game/batches/particle_batches.hpp"
#include "game/batches/player_batch.hpp"
#include "game/batches/powerup_object_batch.hpp"
#include "game/batches/powerup_ui_batch.hpp"
#include "game/batches/ui_dialog_batch.hpp"
#include "game/gameplay/character_components.hpp"
#include "game/gameplay/power_up_ui.hpp"
#include "game/batches/ui_components.hpp"
#include "support/gl_context.hpp"
#include "support/render_test_batches.hpp"

using namespace VOREN;
using namespace DY;

namespace {

// Writes count solid 16x16 RGBA pictures into dir and returns their paths in index order, so entry
// i is the picture numbered i.
std::vector<std::string> Pictures(const std::string& dir, const std::string& stem, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        // The red value wraps modulo 256 from i = 5 on: 60 * 5 = 300 is stored as 44. For the ten
        // ship pictures, the largest set, all ten reds still differ (i = 9 gives 540, stored as
        // 28).
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(60 * i), 200, 255, 255};
        paths.push_back(dir + "/" + stem + std::to_string(i) + ".png");
        DYTest::WriteSolidPNG(paths.back(), 16, 16, 4, rgba);
    }
    return paths;
}

// Owns the renderer, its offscreen target and the entities of one benchmark run. A GL context must
// exist before it is built, and only one may live at a time, since its constructor and destructor
// both reset the shared entity store.
struct BusyStage {
    std::unique_ptr<VNRendererSystem> renderer;
    std::unique_ptr<DYTest::TestTarget> target;
    // Ids are handed out here by counting up from 0, which relies on the constructor having
    // emptied the entity store first.
    EntityID next = 0;

    // Makes one drawable entity with a transform, a renderable and a sprite. The batches list
    // holds registration indices and must not be empty, because its front is read to create the
    // renderable before the whole list replaces that single entry.
    EntityID Entity(vec2 at, float scale, std::vector<std::uint32_t> batches, float layer = 0.0f, float z = 0.0f) {
        const EntityID e = next++;
        auto* t = AddComponent<VNTransformComponent>(e);
        t->SetPosition(at.x, at.y, z);
        t->SetScale(scale, scale);
        // The matrix is built here by hand because these benchmarks never run the transform
        // system.
        t->RebuildModelMatrix();
        AddComponent<VNRenderableComponent>(e, batches.front())->batches = batches;
        AddComponent<VNSpriteComponent>(e, layer);
        return e;
    }

    // Builds the stage in a fixed order: empty store, renderer and its output, batches, then
    // entities, whose batch numbers refer to the registrations before them.
    explicit BusyStage(int characters) {
        ResetEntityStore();
        const std::string dir = DYTest::ScratchDir("batches_bench");
        renderer = std::make_unique<VNRendererSystem>();
        renderer->Init(192, 108);
        target = std::make_unique<DYTest::TestTarget>(192, 108);
        renderer->SetOutputTarget(target->framebuffer, 192, 108);

        // The number after each registration is the index that Entity calls use, and
        // BM_CollectBusyStage also looks up the trail batch as number 9. Inserting or moving a
        // line means updating all of those.
        renderer->AddRenderBatch(std::make_shared<DYBackgroundBatch>(Pictures(dir, "bg", 3), true));    // 0
        renderer->AddRenderBatch(std::make_shared<DYCharacterBatch>(Pictures(dir, "ship", 10)));        // 1
        renderer->AddRenderBatch(std::make_shared<DYPowerupObjectBatch>(Pictures(dir, "pickup", 6)));   // 2
        renderer->AddRenderBatch(std::make_shared<DYPlayerBatch>(Pictures(dir, "player", 3)));          // 3
        renderer->AddRenderBatch(std::make_shared<DYHealthBarBatch>());                                 // 4
        renderer->AddRenderBatch(std::make_shared<DYPowerupUIBatch>(Pictures(dir, "slot", 4), 2));      // 5
        renderer->AddRenderBatch(std::make_shared<DYMenuButtonBatch>(Pictures(dir, "button", 6)));      // 6
        renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(Pictures(dir, "overlay", 1), true)); // 7
        renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(Pictures(dir, "banner", 3), true));  // 8
        renderer->AddRenderBatch(std::make_shared<VNTrailBatch>());                                     // 9
        renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(Pictures(dir, "panel", 1), true));   // 10
        renderer->AddRenderBatch(std::make_shared<DYUIDialogBatch>(Pictures(dir, "label", 1), true));   // 11
        renderer->AddComputeBatch(std::make_shared<DYExhaustComputeBatch>(16, 512));
        renderer->AddComputeBatch(std::make_shared<DYExplosionComputeBatch>(128, 32));

        // Three backdrop layers, one per picture, at depths -2.00, -1.99 and -1.98 so that no two
        // share a depth.
        for (int i = 0; i < 3; ++i) Entity({0, 0}, 2.0f, {0}, static_cast<float>(i), -2.0f + 0.01f * i);
        for (int i = 0; i < characters; ++i) {
            // Ships fill rows of 60 from the bottom up; i / 60 is an integer division giving the
            // row. Ship 1499 is column 59 of row 24, at about x = 1.64, y = -0.04. Rows are 0.036
            // apart, closer than the 0.05 scale.
            const EntityID e = Entity({-1.7f + 3.4f * (i % 60) / 60.0f, -0.9f + 1.8f * (i / 60) / 50.0f}, 0.05f, {1},
                                      static_cast<float>(i % 10));
            AddComponent<DYPolarityComponent>(e)->polarity = static_cast<Polarity>(i % 3);
            // Every seventh ship is mid-flash, 215 of 1500, so the instance data is not uniform.
            AddComponent<DYHitPulseComponent>(e)->pulse = (i % 7 == 0) ? 0.5f : 0.0f;
        }
        // These twelve are listed in batches 1 and 9, so each is collected both as a ship and as a
        // trail. The character batch therefore holds 1512 instances when the argument is 1500.
        for (int i = 0; i < 12; ++i) {
            const EntityID e = Entity({-1.0f, -0.8f + 0.14f * i}, 0.05f, {1, 9}, 8.0f);
            AddComponent<DYPolarityComponent>(e)->polarity = Neutral;
            AddComponent<DYHitPulseComponent>(e);
            auto* trail = AddTrail(e, 0.005f, 15.0f, 0.005f, vec4(1, 1, 1, 1), vec4(0, 0, 0, 15));
            // Twelve points run left from the entity in steps of 0.01, the last at x = -1.11,
            // which gives 144 trail points in all.
            for (int k = 0; k < 12; ++k) AddTrailPoint(*trail, vec2(-1.0f - 0.01f * k, -0.8f + 0.14f * i), vec2(1, 0));
            // The 15 and the final vec4 repeat what AddTrail received above; keep the two calls in
            // step when changing either.
            for (auto& point : trail->points) UpdateTrailPoint(point, 0.0f, 15.0f, vec4(0, 0, 0, 15));
        }
        for (int i = 0; i < 10; ++i) Entity({-1.5f + 0.15f * i, 0.5f}, 0.1f, {2}, static_cast<float>(i % 6));

        const EntityID player = Entity({-1.5f, 0.0f}, 0.17f, {3});
        AddComponent<DYPolarityAnimationComponent>(player);
        AddComponent<DYShieldComponent>(player);
        AddComponent<DYHitPulseComponent>(player);
        AddEmitter(player, {170, 190}, {0.05f, 1.3f}, {0.08f, 0.08f}, 4, vec4(0, 1, 1, 1));
        // The signal is set once and none of the benchmarks changes it afterwards.
        AddEmitterSignaler(player, 0)->signal = EmitEveryFrame;

        const EntityID bar = Entity({-1.4f, 0.85f}, 0.2f, {4});
        AddComponent<DYHealthBarComponent>(bar)->health = 70.0f;
        for (int i = 0; i < 2; ++i) {
            const EntityID slot = Entity({-1.55f + 0.12f * i, 0.7f}, 0.08f, {5}, static_cast<float>(i));
            AddComponent<DYPowerupUIComponent>(slot)->powerupAlpha = 1.0f;
        }
        // The layer 1 matches the second of the three banner pictures. Batches 6, 7, 10 and 11 get
        // no entity at all, so the stage also covers registered batches that stay empty.
        const EntityID banner = Entity({0.0f, 0.8f}, 0.5f, {8}, 1.0f);
        AddComponent<DYUIDialogComponent>(banner)->alpha = 0.8f;

        renderer->Update(1.0f / 60.0f); // first frame: fence in place, programs warmed up
        glFinish();
    }
    // The renderer is released by hand because members are destroyed in reverse order, which would
    // otherwise remove the target while the renderer still pointed at its framebuffer.
    ~BusyStage() {
        renderer.reset();
        ResetEntityStore();
    }
};

// Callers must return on false before building a BusyStage, whose constructor already makes GL
// calls.
bool HaveContext(benchmark::State& state) {
    if (DYTest::GLContext::Get().Window()) return true;
    state.SkipWithError("no GL context (run under xvfb-run)");
    return false;
}

// Calls Collect and DrawBatches directly instead of Update, which leaves particles, blur and
// composite out of the measurement. The pipeline, scene framebuffer and its two colour outputs
// must therefore be bound here first; those few calls are inside the timed part.
void BM_CollectAndSubmitBusyStage(benchmark::State& state) {
    if (!HaveContext(state)) return;
    BusyStage stage(static_cast<int>(state.range(0)));
    VNRendererSystem& r = *stage.renderer;
    const GLenum targets[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    for (auto _ : state) {
        state.PauseTiming();
        glFinish(); // the GPU is done with last iteration's mapped data
        state.ResumeTiming();
        glBindProgramPipeline(r.pipeline->id);
        glBindFramebuffer(GL_FRAMEBUFFER, r.bloom->sceneFramebuffer.id);
        glDrawBuffers(2, targets);
        r.Collect();
        r.DrawBatches();
        glBindProgramPipeline(0);
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CollectAndSubmitBusyStage)->Arg(1500)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The game's own share of the above: only walking the renderables and
// writing instance data (on llvmpipe the submit also runs the vertex
// shaders on this thread, which a real GPU would not).
void BM_CollectBusyStage(benchmark::State& state) {
    if (!HaveContext(state)) return;
    BusyStage stage(static_cast<int>(state.range(0)));
    VNRendererSystem& r = *stage.renderer;
    for (auto _ : state) {
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
        r.Collect();
        state.PauseTiming();
        // Nothing is drawn in this benchmark, so the counts are cleared by hand, outside the timed
        // part. Otherwise each Collect would add to the instances of the one before.
        for (auto& batch : r.renderBatches) batch->instanceCount = 0;
        // The trail batch also keeps a vertex and an index cursor, which need the same rewind. If
        // index 9 held another kind of batch, the cast would give null and the rewind would be
        // skipped silently.
        if (auto* trails = dynamic_cast<VNTrailBatch*>(r.renderBatches[9].get()))
            trails->vertexCursor = trails->indexCursor = 0;
        state.ResumeTiming();
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CollectBusyStage)->Arg(1500)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Runs whole frames through Update and reports the GL calls of the last one: draws and dispatches
// are overwritten on each pass, not summed.
void BM_BusyStageDrawCalls(benchmark::State& state) {
    if (!HaveContext(state)) return;
    BusyStage stage(static_cast<int>(state.range(0)));
    int draws = 0, dispatches = 0;
    for (auto _ : state) {
        DYTest::DrawCallCounter counter;
        stage.renderer->Update(1.0f / 60.0f);
        glFinish();
        draws = DYTest::DrawCallCounter::draws;
        dispatches = DYTest::DrawCallCounter::dispatches;
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
    state.counters["draws_per_frame"] = draws;
    state.counters["dispatches_per_frame"] = dispatches;
}
// The three sizes are there to be compared: draws_per_frame should read the same for 100 and 4500
// ships. Three passes are enough because the result is a count, not a time.
BENCHMARK(BM_BusyStageDrawCalls)->Arg(100)->Arg(1500)->Arg(4500)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
