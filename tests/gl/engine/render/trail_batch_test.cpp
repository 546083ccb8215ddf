// The trail batch on a real context: one strip per entity with restart
// indices between, the buffer cap, and ribbons that show.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include "engine/ecs/physics.hpp"
#include "engine/render/trail.hpp"
#include "renderer_fixture.hpp"

using namespace VOREN;

namespace {

class TrailBatchTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        trails = std::make_shared<VNTrailBatch>();
        renderer->AddRenderBatch(trails);
    }
    // A trail entity with `points` hand-made points along x.
    EntityID Trail(int points, vec4 color = vec4(1, 1, 1, 1)) {
        const EntityID id = nextEntity++;
        AddComponent<VNTransformComponent>(id);
        AddComponent<VNRenderableComponent>(id, 0u);
        auto* trail = AddTrail(id, 0.01f, 1.0f, 0.05f, color, vec4(0, 0, 0, 0));
        for (int i = 0; i < points; ++i) {
            VNTrailPoint p;
            p.position = vec2(-0.01f * i, 0);
            p.drawA = p.edgeA = p.position + vec2(0, 0.05f);
            p.drawB = p.edgeB = p.position - vec2(0, 0.05f);
            p.color = color;
            trail->points.push_back(p);
        }
        return id;
    }
    std::vector<std::uint32_t> Indices(std::uint32_t n) const {
        std::vector<std::uint32_t> out(n);
        glFinish();
        glGetNamedBufferSubData(trails->indices.buffer->id, 0, n * 4, out.data());
        return out;
    }
    std::shared_ptr<VNTrailBatch> trails;
};

constexpr std::uint32_t R = VNTrailBatch::kRestartIndex;

} // namespace

TEST_F(TrailBatchTest, EachEntityBecomesOneStripEndedByARestart) {
    const EntityID a = Trail(2);
    Trail(0); // listed but empty: a restart only
    Trail(1);
    renderer->Collect();
    EXPECT_EQ(trails->vertexCursor, 6u);
    EXPECT_EQ(trails->indexCursor, 9u);
    EXPECT_EQ(Indices(9), (std::vector<std::uint32_t>{0, 1, 2, 3, R, R, 4, 5, R}));

    VNTrailBatch::Vertex v[4];
    glGetNamedBufferSubData(trails->vertices.buffer->id, 0, sizeof v, v);
    const auto& points = GetComponent<VNTrailComponent>(a)->points;
    EXPECT_EQ(v[0].position, points[0].drawA); // newest first, A then B
    EXPECT_EQ(v[1].position, points[0].drawB);
    EXPECT_EQ(v[2].position, points[1].drawA);
    EXPECT_EQ(v[3].color, points[1].color);

    renderer->Update(0.0f); // drawn (the frame collects again) and cursors back to 0
    EXPECT_EQ(trails->vertexCursor, 0u);
    EXPECT_EQ(trails->indexCursor, 0u);
}

TEST_F(TrailBatchTest, AFrameOfTooManyPointsStaysInsideTheBuffers) {
    Trail(15000); // 30 000 vertices asked for
    Trail(5);
    Trail(5);
    renderer->Collect();
    EXPECT_LE(trails->vertexCursor, VNTrailBatch::kMaxVertices);
    EXPECT_EQ(trails->indexCursor, VNTrailBatch::kMaxIndices);
    const auto indices = Indices(VNTrailBatch::kMaxIndices);
    EXPECT_EQ(indices[trails->vertexCursor], R); // the long strip is closed
    for (std::uint32_t i = 0; i < trails->vertexCursor; ++i) ASSERT_EQ(indices[i], i);
    EXPECT_EQ(indices.back(), R);
    renderer->Update(0.0f); // draws without a GL error
}

TEST_F(TrailBatchTest, RibbonIsDrawnBehindItsEntityAndFades) {
    // A trail left by an entity flying right, drawn by the real trail shaders.
    const EntityID id = nextEntity++;
    auto* transform = AddComponent<VNTransformComponent>(id);
    AddComponent<VNPhysicsComponent>(id, vec2(10, 10))->velocity = vec2(1, 0);
    AddComponent<VNRenderableComponent>(id, 0u);
    auto* trail = AddTrail(id, 0.001f, 0.5f, 0.1f, vec4(1, 0.5f, 0, 1), vec4(0, 0, 0, 0.5f));
    trail->emitting = true;
    for (int frame = 0; frame < 60; ++frame) {
        transform->SetPosition(-0.5f + frame / 60.0f, 0.0f);
        trailSystem.Update(1.0f / 60.0f);
    }
    renderer->Update(1.0f / 60.0f);
    auto pixelX = [](float worldX) { return int(kW / 2 + worldX * kH / 2); };
    const DYTest::RGBA8 newest = target->At(pixelX(0.45f), kH / 2);
    const DYTest::RGBA8 oldest = target->At(pixelX(-0.45f), kH / 2);
    EXPECT_GT(newest.r, 150) << newest;
    EXPECT_GT(newest.r, oldest.r + 40) << newest << oldest;           // faded with age
    EXPECT_LT(target->At(pixelX(0.0f), kH / 2 + 20).r, newest.r / 3); // narrow: only glow far above
}
