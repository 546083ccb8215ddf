// The three particle batches on a real context: what a burst writes into its
// slot (colours, angles, places, the box batch's record order), how many,
// and that the GPU moves, fades and draws the particles.
#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include "engine/app/clock.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/render/particles.hpp"
#include "game/batches/box_emitter_component.hpp"
#include "game/batches/particle_batches.hpp"
#include "gl/game/batches/batch_fixture.hpp"

using namespace VOREN;
using namespace DY;

namespace {

template <class Record = VNParticleRecord>
std::vector<Record> ReadRecords(const VNParticleComputeBatch& batch) {
    std::vector<Record> records(batch.RecordCount());
    glFinish();
    glGetNamedBufferSubData(batch.particles.buffer->id, 0, static_cast<GLsizeiptr>(records.size() * sizeof(Record)),
                            records.data());
    return records;
}

float LaunchDegrees(vec2 velocity) {
    float degrees = std::atan2(velocity.y, velocity.x) * 180.0f / kPi;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

class ParticleBatchTest : public BatchTest {
protected:
    EntityID Emitter(vec2 position, vec2 angles, vec2 speeds, float life, int count, vec4 color) {
        const EntityID e = NewEntity();
        Place(e, position, {0.1f, 0.1f});
        AddEmitter(e, angles, speeds, vec2(life, life), count, color);
        return e;
    }
};

TEST_F(ParticleBatchTest, ExplosionAsksForOneRandomColourPerBurstWithJitterPerParticle) {
    DYExplosionComputeBatch batch(128, 32);
    const EntityID random = Emitter({0.3f, -0.2f}, {1, 360}, {0.05f, 1.3f}, 0.2f, 128, vec4(0, 0, 0, 1));
    batch.Signal(random, 0);
    batch.Signal(random, 0);
    const EntityID black = Emitter({0, 0}, {1, 360}, {0.05f, 1.3f}, 0.2f, 128, vec4(0, 0, 0, 0.999f));
    batch.Signal(black, 0);
    const auto records = ReadRecords(batch);

    vec4 bases[2];
    for (int slot = 0; slot < 2; ++slot) {
        // Every particle is base + j with the same j on all four channels, so
        // channel minus alpha is the same for the whole burst.
        const VNParticleRecord& first = records[slot * 128];
        bases[slot] = vec4(first.color.x - first.color.w + 1.0f, first.color.y - first.color.w + 1.0f,
                           first.color.z - first.color.w + 1.0f, 1.0f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(bases[slot][k], 0.0f);
            EXPECT_LT(bases[slot][k], 1.0f);
        }
        for (int i = 0; i < 128; ++i) {
            const VNParticleRecord& p = records[slot * 128 + i];
            const float j = p.color.w - 1.0f;
            EXPECT_GE(j, -0.2f);
            EXPECT_LT(j, 0.2f);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.color[k], bases[slot][k] + j, 1e-5f) << "slot " << slot;
            EXPECT_EQ(p.alive, 1);
            EXPECT_FLOAT_EQ(p.life, 0.2f);
            EXPECT_EQ(p.position, vec2(0.3f, -0.2f));
        }
    }
    EXPECT_NE(bases[0], bases[1]) << "each burst draws its own colour";

    // Almost (0, 0, 0, 1) is taken as it is: black, only jittered.
    for (int i = 0; i < 128; ++i) {
        const VNParticleRecord& p = records[2 * 128 + i];
        const float j = p.color.w - 0.999f;
        EXPECT_NEAR(p.color.x, j, 1e-5f);
        EXPECT_NEAR(p.color.y, j, 1e-5f);
        EXPECT_NEAR(p.color.z, j, 1e-5f);
    }
}

TEST_F(ParticleBatchTest, BurstsNeverSpillPastTheirSlot) {
    DYExplosionComputeBatch explosion(128, 2);
    explosion.Signal(Emitter({0, 0}, {1, 360}, {0.05f, 1.3f}, 0.2f, 200, vec4(1, 1, 1, 1)), 0);
    auto records = ReadRecords(explosion);
    int alive = 0;
    for (const auto& p : records) alive += p.alive;
    EXPECT_EQ(alive, 128) << "200 asked, one slot of 128 written, the next slot untouched";

    // The exhaust is not supposed to be asked for more than a slot either;
    // when it is, the slot still holds.
    DYExhaustComputeBatch exhaust(16, 2);
    exhaust.Signal(Emitter({0, 0}, {170, 190}, {0.05f, 1.3f}, 0.08f, 40, vec4(1, 1, 1, 1)), 1);
    alive = 0;
    for (const auto& p : ReadRecords(exhaust)) alive += p.alive;
    EXPECT_EQ(alive, 16);

    // After slotCount bursts the ring starts over at slot 0.
    EXPECT_EQ(explosion.nextSlot, 1u);
    explosion.Signal(0, 1);
    EXPECT_EQ(explosion.nextSlot, 0u);
}

TEST_F(ParticleBatchTest, ExhaustLaunchesWholeDegreesWithinItsRangeFromItsOffset) {
    DYExhaustComputeBatch batch(16, 64);
    const EntityID ship = Emitter({-1.0f, 0.25f}, {170.9f, 190.9f}, {0.05f, 1.3f}, 0.08f, 16, vec4(0, 1, 1, 1));
    GetComponent<VNEmitterComponent>(ship)->offset = vec2(-0.1f, 0.0f);
    for (int i = 0; i < 64; ++i) batch.Signal(ship, 1);
    std::set<int> seen;
    for (const auto& p : ReadRecords(batch)) {
        ASSERT_EQ(p.alive, 1);
        const float degrees = LaunchDegrees(p.velocity);
        const int whole = static_cast<int>(std::lround(degrees));
        EXPECT_NEAR(degrees, whole, 1e-3f);
        EXPECT_GE(whole, 170);
        EXPECT_LE(whole, 190);
        seen.insert(whole);
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        EXPECT_GE(speed, 0.05f - 1e-6f);
        EXPECT_LT(speed, 1.3f + 1e-6f);
        EXPECT_NEAR(p.position.x, -1.1f, 1e-6f);
        EXPECT_NEAR(p.position.y, 0.25f, 1e-6f);
        EXPECT_EQ(p.color, vec4(0, 1, 1, 1));
    }
    // 1024 draws over 21 values: both ends turn up.
    EXPECT_EQ(seen.count(170), 1u);
    EXPECT_EQ(seen.count(190), 1u);
    EXPECT_EQ(seen.count(191), 0u);

    // An entity without an emitter makes nothing, but the ring moves on.
    DYExhaustComputeBatch idle(16, 4);
    idle.Signal(NewEntity(), 0);
    EXPECT_EQ(idle.nextSlot, 1u);
    for (const auto& p : ReadRecords(idle)) EXPECT_EQ(p.alive, 0);
}

TEST_F(ParticleBatchTest, BoxSparksStartInTheirBoxAndRise) {
    auto batch = std::make_shared<DYBoxComputeBatch>(2, 256);
    renderer->AddComputeBatch(batch);
    const EntityID button = NewEntity();
    Place(button, {0.5f, 0.2f}, {0.35f, 0.35f});
    auto* box = AddComponent<DYBoxEmitterComponent>(button);
    box->boxMin = vec2(-0.18f, 0.06f);
    box->boxMax = vec2(0.18f, 0.07f);
    AddEmitterSignaler(button, 0)->signal = 0;

    Frame(); // the burst, and one step
    // The box records keep life before alive.
    std::vector<unsigned char> raw(48 * 2);
    glFinish();
    glGetNamedBufferSubData(batch->particles.buffer->id, 0, static_cast<GLsizeiptr>(raw.size()), raw.data());
    float life = 0.0f;
    std::int32_t alive = 0;
    std::memcpy(&life, &raw[32], 4);
    std::memcpy(&alive, &raw[36], 4);
    EXPECT_NEAR(life, 1.2f - 1.0f / 60.0f, 1e-4f);
    EXPECT_NE(alive, 0);

    const auto start = ReadRecords<DYBoxParticleRecord>(*batch);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(start[i].color, vec4(0, 1, 1, 1));
        EXPECT_GE(start[i].position.x, 0.5f - 0.18f - 0.01f);
        EXPECT_LE(start[i].position.x, 0.5f + 0.18f + 0.01f);
        EXPECT_GE(LaunchDegrees(start[i].velocity), 85.0f - 1e-3f);
        EXPECT_LE(LaunchDegrees(start[i].velocity), 95.0f + 1e-3f);
    }
    for (int f = 0; f < 4; ++f) {
        gameTime += 0.1f;
        Frame(0.1f);
    }
    const auto later = ReadRecords<DYBoxParticleRecord>(*batch);
    for (int i = 0; i < 2; ++i) EXPECT_GT(later[i].position.y, start[i].position.y + 0.04f) << "sparks rise";

    // Paused: nothing moves.
    Frame(0.0f);
    const auto paused = ReadRecords<DYBoxParticleRecord>(*batch);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(paused[i].position, later[i].position);
}

TEST_F(ParticleBatchTest, SparksAreDrawnGlowingFadeAndDie) {
    auto batch = std::make_shared<DYExplosionComputeBatch>(128, 32);
    renderer->AddComputeBatch(batch);
    // One spark that stays put, seen through a zoomed camera (the view is
    // about 0.1 units high, so the spark is tens of pixels across).
    const EntityID still = Emitter({0.8f, 0.1f}, {1, 1}, {0.0f, 0.0f}, 0.2f, 1, vec4(1.0f, 0.6f, 0.2f, 1.0f));
    AddEmitterSignaler(still, 0)->signal = 0;
    renderer->camera->basePosition = vec3(0.8f, 0.1f, 5.0f);
    renderer->camera->fovDegrees = 6.0f;
    auto brightness = [](const std::vector<DYTest::RGBA8>& image) {
        long sum = 0;
        for (const auto& p : image) sum += p.r + p.g + p.b;
        return sum;
    };
    Frame(0.02f);
    const long fresh = brightness(SceneImage());
    EXPECT_GT(fresh, 100 * 255) << "drawn";
    const DYTest::RGBA8 centre = At(SceneImage(), kW / 2, kH / 2);
    EXPECT_GT(centre.r, 150) << "hot core " << centre; // the burst jitters its colour by up to 0.2
    EXPECT_GT(brightness(GlowImage()), 100 * 255) << "and glowing";
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    const long fading = brightness(SceneImage());
    EXPECT_LT(fading, fresh * 3 / 4) << "a spark fades by the life it has left";
    EXPECT_GT(fading, 0);
    for (int i = 0; i < 5; ++i) Frame(0.02f);
    EXPECT_EQ(brightness(SceneImage()), 0) << "gone once its 0.2 s are over";
}

} // namespace
