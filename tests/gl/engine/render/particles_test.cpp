// Particle batches driven by the renderer: the signal state machine, the ring
// of slots, bounded bursts, and motion under the compute program.
#include <gtest/gtest.h>

#include "renderer_fixture.hpp"

using namespace VOREN;
using DYTest::ParticleTestBatch;

namespace {

// Drives one particle batch through whole renderer frames and checks its counters, the records
// read back from it and, in the last test, pixels. An emitter's signaler starts idle at 2, so
// nothing is emitted until a test sets signal: 0 gives one burst and falls back to 2, 1 gives a
// burst every frame. A burst fills the slot at nextSlot and moves nextSlot on round the ring.
// Records lie slot after slot, which is how AliveIn finds them.
class ParticleTest : public RendererTest {
protected:
    static constexpr std::uint32_t kPerSlot = 4, kSlots = 3;

    // The base runs first because it creates the renderer the batch is added to. As the only
    // compute batch it has index 0, the one Emitter's signalers use.
    void SetUp() override {
        RendererTest::SetUp();
        batch = std::make_shared<ParticleTestBatch>(kPerSlot, kSlots, 0.1f);
        renderer->AddComputeBatch(batch);
    }
    // An emitter entity at `position` whose particles fly at (speed, 0).
    EntityID Emitter(vec2 position, float speed, float life, std::int32_t count, vec4 color) {
        const EntityID id = nextEntity++;
        AddComponent<VNTransformComponent>(id)->SetPosition(position.x, position.y, 0.0f);
        // Each pair holds the same number twice, so speed and life have no spread and the tests
        // can compute exact positions and end times.
        AddEmitter(id, vec2(0, 0), vec2(speed, speed), vec2(life, life), count, color);
        AddEmitterSignaler(id, 0);
        return id;
    }
    static int AliveIn(const std::vector<VNParticleRecord>& records, std::uint32_t slot) {
        int alive = 0;
        // Slot 2, for instance, covers records 8 to 11. alive is 0 or 1, so the sum is a count.
        for (std::uint32_t i = slot * kPerSlot; i < (slot + 1) * kPerSlot; ++i) alive += records[i].alive;
        return alive;
    }
    std::shared_ptr<ParticleTestBatch> batch;
};

} // namespace

TEST_F(ParticleTest, SignalZeroEmitsExactlyOneBurst) {
    const EntityID e = Emitter(vec2(0.5f, 0), 0.0f, 10.0f, 4, vec4(1, 0, 0, 1));
    auto* signaler = GetComponent<VNComputeEmitterSignalerComponent>(e);
    EXPECT_EQ(signaler->signal, 2); // a new signaler is idle
    Frame();
    EXPECT_EQ(batch->bursts, 0);

    signaler->signal = 0;
    Frame();
    EXPECT_EQ(batch->bursts, 1);
    EXPECT_EQ(signaler->signal, 2);
    EXPECT_EQ(batch->nextSlot, 1u);
    const auto records = batch->ReadRecords();
    EXPECT_EQ(AliveIn(records, 0), 4);
    EXPECT_EQ(AliveIn(records, 1), 0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(batch->bursts, 1);
}

TEST_F(ParticleTest, EveryFrameSignalWrapsTheRingAndOverwritesTheOldestSlot) {
    const EntityID e = Emitter(vec2(0, 0), 0.0f, 10.0f, 4, vec4(1, 0, 0, 1));
    GetComponent<VNComputeEmitterSignalerComponent>(e)->signal = 1;
    for (std::uint32_t i = 0; i < kSlots; ++i) Frame();
    EXPECT_EQ(batch->nextSlot, 0u);
    EXPECT_EQ(GetComponent<VNComputeEmitterSignalerComponent>(e)->signal, 1); // stays until its owner changes it
    // Three red bursts have filled slots 0, 1 and 2 and brought nextSlot back to 0, so only the
    // fourth burst is green.
    GetComponent<VNEmitterComponent>(e)->color = vec4(0, 1, 0, 1);
    Frame();
    const auto records = batch->ReadRecords();
    EXPECT_EQ(records[0].color, vec4(0, 1, 0, 1));        // slot 0 overwritten
    EXPECT_EQ(records[kPerSlot].color, vec4(1, 0, 0, 1)); // slot 1 kept
    EXPECT_EQ(batch->nextSlot, 1u);
}

TEST_F(ParticleTest, SignalersThatCannotReachABatchStillGoIdle) {
    const struct {
        const char* what;
        std::uint32_t index;
        bool active;
        int bursts;
    } cases[] = {
        {"index past the list", 5, true, 0},
        {"inactive but in range: still signalled", 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one renderer and batch, so the entities, the id counter and the burst
        // count all start afresh.
        ResetEntityStore();
        nextEntity = 0;
        batch->bursts = 0;
        const EntityID e = Emitter(vec2(0, 0), 0.0f, 1.0f, 4, vec4(1, 1, 1, 1));
        auto* signaler = GetComponent<VNComputeEmitterSignalerComponent>(e);
        signaler->computeBatchIndex = c.index;
        signaler->active = c.active;
        signaler->signal = 0;
        Frame();
        EXPECT_EQ(batch->bursts, c.bursts);
        EXPECT_EQ(signaler->signal, 2);
    }
}

TEST_F(ParticleTest, BurstNeverWritesPastItsSlot) {
    // An emitter asking for 200 particles of a 4-particle slot.
    const EntityID e = Emitter(vec2(0, 0), 0.0f, 10.0f, 200, vec4(1, 1, 1, 1));
    GetComponent<VNComputeEmitterSignalerComponent>(e)->signal = 0;
    Frame();
    const auto records = batch->ReadRecords();
    EXPECT_EQ(AliveIn(records, 0), 4);
    EXPECT_EQ(AliveIn(records, 1), 0);
    EXPECT_EQ(AliveIn(records, 2), 0);
    // The last slot's bound is the end of the buffer.
    EXPECT_EQ(batch->Slot(kSlots - 1).At(kPerSlot), nullptr);
    EXPECT_EQ(batch->Slot(kSlots).Capacity(), 0u);
    EXPECT_EQ(batch->Slot(0).Clamp(200), kPerSlot);
    // A negative count becomes 0 instead of wrapping to a huge unsigned number.
    EXPECT_EQ(batch->Slot(0).Clamp(-3), 0u);
}

TEST_F(ParticleTest, ComputeMovesParticlesAndAPauseFreezesThemInSight) {
    const EntityID e = Emitter(vec2(0.5f, 0), 1.0f, 0.35f, 1, vec4(1, 0, 0, 1));
    GetComponent<VNComputeEmitterSignalerComponent>(e)->signal = 0;
    // Two world units span the height, so one unit is 54 px: x = 0.6 gives 96 + 32.4, column 128.
    auto pixelX = [](float worldX) { return int(kW / 2 + worldX * kH / 2); };

    const struct {
        float dt;
        float x;
        bool alive;
    } steps[] = {
        {0.1f, 0.6f, true},                                          // emitted and moved in the same frame
        {0.0f, 0.6f, true},                                          // paused: stands still, still drawn
        {0.0f, 0.6f, true}, {0.1f, 0.7f, true}, {0.2f, 0.9f, false}, // life 0.35 ran out
    };
    // The particle's age after each step is 0.1, 0.1, 0.1, 0.2 and 0.4; the last passes 0.35, yet
    // the position still advances to 0.9.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "dt " << s.dt << " x " << s.x);
        Frame(s.dt);
        const VNParticleRecord r = batch->ReadRecords()[0];
        EXPECT_NEAR(r.position.x, s.x, 1e-5f);
        EXPECT_EQ(r.alive, s.alive ? 1 : 0);
        const DYTest::RGBA8 p = target->At(pixelX(s.x), kH / 2);
        if (s.alive) EXPECT_EQ(p.r, 255) << p;
        else EXPECT_EQ(p.r, 0) << p;
    }
}
