// The renderer on a real context: batch order, collection rules, camera,
// frame structure and the fence, and a screenshot of a glowing sprite.
#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cmath>

#include "renderer_fixture.hpp"

using namespace VOREN;
using DYTest::RGBA8;

namespace {
const RGBA8 kBlack{0, 0, 0, 255};
const RGBA8 kWhite{255, 255, 255, 255};
} // namespace

TEST_F(RendererTest, SetDrawOrderMovesOneBatchAndKeepsTheOthersInOrder) {
    const struct {
        std::vector<std::pair<int, int>> moves;
        std::vector<std::string> drawn;
    } cases[] = {
        {{}, {"A", "B", "C"}},
        {{{2, 0}}, {"C", "A", "B"}},
        {{{0, 2}}, {"B", "A", "C"}}, // moved later: just before the old holder of 2
        {{{1, 3}}, {"A", "B", "C"}}, // position past the end: nothing
        {{{1, 1}}, {"A", "B", "C"}}, // its own place: nothing
        {{{2, 0}, {1, 0}}, {"B", "C", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.moves));
        renderer->ClearLists();
        ResetEntityStore();
        nextEntity = 0;
        log = {};
        AddSpriteBatch("A", vec4(1, 0, 0, 1));
        AddSpriteBatch("B", vec4(0, 1, 0, 1));
        AddSpriteBatch("C", vec4(0, 0, 1, 1));
        for (std::uint32_t b = 0; b < 3; ++b) Sprite(vec2(0, 0), vec2(0.1f, 0.1f), {b});
        for (auto [index, position] : c.moves) renderer->SetDrawOrder(std::uint8_t(index), std::uint8_t(position));
        Frame();
        EXPECT_EQ(log.renders, c.drawn);
    }
}

TEST_F(RendererTest, CollectionFollowsTheRenderableComponents) {
    auto a = AddSpriteBatch("A", vec4(1, 0, 0, 1));
    auto b = AddSpriteBatch("B", vec4(0, 1, 0, 1));
    AddSpriteBatch("C", vec4(0, 0, 1, 1));                              // nobody lists it: never drawn
    const EntityID both = Sprite(vec2(0, 0), vec2(0.1f, 0.1f), {1, 0}); // B then A
    const EntityID hidden = Sprite(vec2(0, 0), vec2(0.1f, 0.1f), {0});
    const EntityID unknown = Sprite(vec2(0, 0), vec2(0.1f, 0.1f), {7, 0, 3}); // 7 and 3 not registered
    GetComponent<VNRenderableComponent>(hidden)->active = false;

    Frame();
    const std::vector<std::pair<std::string, EntityID>> adds = {{"B", both}, {"A", both}, {"A", unknown}};
    EXPECT_EQ(log.adds, adds);
    EXPECT_EQ(log.renders, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(a->instanceCount, 0u); // reset after drawing
    EXPECT_EQ(b->instanceCount, 0u);

    // Switched on again, it is collected the next frame.
    log = {};
    GetComponent<VNRenderableComponent>(hidden)->active = true;
    Frame();
    EXPECT_EQ(log.adds.size(), 4u);
}

TEST_F(RendererTest, NoBatchIsHandedMoreEntitiesThanItHasSlots) {
    auto batch = std::make_shared<DYTest::SpriteTestBatch>("small", vec4(1, 1, 1, 1), 0.0f, 2,
                                                           DYTest::SpriteTestBatch::Shape::Square, &log);
    renderer->AddRenderBatch(batch);
    Sprite(vec2(0, 0), vec2(0.1f, 0.1f), {0, 0}); // listed twice
    Sprite(vec2(0, 0), vec2(0.1f, 0.1f), {0});
    Frame();
    EXPECT_EQ(log.adds.size(), 2u);
}

TEST(CameraMatrix, NinetyDegreesShowsTwoUnitsAndFortyFiveMagnifies) {
    const float aspect = 1920.0f / 1080.0f;
    const struct {
        float fov;
        vec4 world;
        vec2 clip;
    } cases[] = {
        {90.0f, {0, 1, 0, 1}, {0, 1}},          // top edge at y = 1: 2 units high
        {90.0f, {aspect, -1, 0, 1}, {1, -1}},   // right edge at 16/9
        {45.0f, {0, 1, 0, 1}, {0, 2.4142136f}}, // 1 / tan 22.5
        {45.0f, {0.5f, 0, 0, 1}, {0.5f * 2.4142136f / aspect, 0}},
    };
    for (const auto& c : cases) {
        VNCamera camera(c.fov, aspect, 0.1f, 100.0f);
        camera.UpdateShake(0.0f);
        const vec4 clip = camera.ViewProjection() * c.world;
        EXPECT_NEAR(clip.x / clip.w, c.clip.x, 1e-5f) << c.fov;
        EXPECT_NEAR(clip.y / clip.w, c.clip.y, 1e-5f) << c.fov;
        EXPECT_GT(clip.z, -1.0f); // z = 0 is inside the depth range seen from z = 5
        EXPECT_LT(clip.z, 1.0f);
    }
}

TEST_F(RendererTest, FieldOfViewZoomsAroundTheEye) {
    AddSpriteBatch("white", vec4(1, 1, 1, 1));
    // A square half a unit high; rows lit above and below the centre row.
    const struct {
        float fov;
        float eyeX;
        int lit;
        int dark;
    } cases[] = {
        {90.0f, 0.0f, 12, 16}, // 0.25 units = 13.5 px
        {45.0f, 0.0f, 30, 36}, // magnified 2.414: 32.6 px
        {45.0f, 0.5f, 30, 36}, // eye moved with the sprite: still centred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fov << " eye " << c.eyeX);
        ResetEntityStore();
        nextEntity = 0;
        Sprite(vec2(c.eyeX, 0), vec2(0.5f, 0.5f), {0});
        renderer->camera->fovDegrees = c.fov;
        renderer->camera->basePosition = vec3(c.eyeX, 0, 5);
        Frame();
        EXPECT_EQ(target->At(kW / 2, kH / 2 + c.lit), kWhite);
        EXPECT_EQ(target->At(kW / 2, kH / 2 - c.lit), kWhite);
        EXPECT_EQ(target->At(kW / 2 + c.lit, kH / 2), kWhite);
        EXPECT_EQ(target->At(kW / 2, kH / 2 + c.dark), kBlack);
        EXPECT_EQ(target->At(kW / 2 - c.dark, kH / 2), kBlack);
    }
}

TEST_F(RendererTest, DefaultViewSpansTwoUnitsTopToBottom) {
    AddSpriteBatch("white", vec4(1, 1, 1, 1));
    Sprite(vec2(0, 0), vec2(2.0f, 2.0f), {0});
    Frame();
    EXPECT_EQ(target->At(kW / 2, 0), kWhite);
    EXPECT_EQ(target->At(kW / 2, kH - 1), kWhite);
    EXPECT_EQ(target->At(kW / 2 - 52, kH / 2), kWhite); // 2 units wide = 108 px
    EXPECT_EQ(target->At(kW / 2 - 56, kH / 2), kBlack);
}

TEST_F(RendererTest, DrawCallsDependOnBatchesNotOnEntities) {
    // One draw per batch that received somebody, one per particle batch, 20
    // blur passes and the composite; the number of entities does not matter.
    auto particles = std::make_shared<DYTest::ParticleTestBatch>(4, 4);
    renderer->AddComputeBatch(particles);
    for (int b = 0; b < 4; ++b) AddSpriteBatch("b" + std::to_string(b), vec4(1, 1, 1, 1));
    for (int entities : {3, 400}) {
        SCOPED_TRACE(entities);
        ResetEntityStore();
        nextEntity = 0;
        for (int i = 0; i < entities; ++i)
            Sprite(vec2(0, 0), vec2(0.01f, 0.01f), {std::uint32_t(i % 3)}); // batch 3 stays empty
        DYTest::DrawCallCounter counter;
        Frame();
        EXPECT_EQ(DYTest::DrawCallCounter::draws, 3 + 1 + 20 + 1);
        EXPECT_EQ(DYTest::DrawCallCounter::dispatches, 1);
    }
}

TEST_F(RendererTest, AfterUnloadNoBatchOrParticleIsDrawn) {
    auto particles = std::make_shared<DYTest::ParticleTestBatch>(4, 4);
    renderer->AddComputeBatch(particles);
    AddSpriteBatch("A", vec4(1, 1, 1, 1));
    Sprite(vec2(0, 0), vec2(1, 1), {0});
    std::weak_ptr<DYTest::ParticleTestBatch> weakParticles = particles;
    particles.reset();
    Frame();
    renderer->ClearLists();
    EXPECT_TRUE(weakParticles.expired());
    EXPECT_TRUE(renderer->renderBatches.empty());
    EXPECT_TRUE(renderer->drawOrder.empty());
    DYTest::DrawCallCounter counter;
    Frame(); // the entity still lists batch 0, which no longer exists
    EXPECT_EQ(DYTest::DrawCallCounter::draws, 21);
    EXPECT_EQ(DYTest::DrawCallCounter::dispatches, 0);
    EXPECT_EQ(target->At(kW / 2, kH / 2), kBlack);
}

TEST_F(RendererTest, EachFrameFencesAndAFailedWaitDoesNotHang) {
    AddSpriteBatch("A", vec4(1, 1, 1, 1));
    Frame();
    GLsync first = renderer->frameFence;
    ASSERT_NE(first, nullptr);
    Frame();
    EXPECT_NE(renderer->frameFence, nullptr);
    EXPECT_TRUE(glIsSync(renderer->frameFence));
    // A sync object GL does not know makes the wait report failure: it must
    // end rather than spin.
    WaitForFence(reinterpret_cast<GLsync>(static_cast<std::uintptr_t>(0xDEAD0))); // NOLINT(performance-no-int-to-ptr)
    DYTest::GLContext::Get().ClearErrors();
}

TEST_F(RendererTest, ScreenshotOfAGlowingSprite) {
    // The full-size picture into the window, as the game shows it.
    renderer = std::make_unique<VNRendererSystem>();
    renderer->Init(1920, 1080);
    auto glowing = std::make_shared<DYTest::SpriteTestBatch>("glow", vec4(0.2f, 0.9f, 1.0f, 1.0f), 1.0f, 16,
                                                             DYTest::SpriteTestBatch::Shape::Disc);
    auto plain = std::make_shared<DYTest::SpriteTestBatch>("plain", vec4(1.0f, 0.2f, 0.6f, 1.0f), 0.0f, 16,
                                                           DYTest::SpriteTestBatch::Shape::Disc);
    renderer->AddRenderBatch(glowing);
    renderer->AddRenderBatch(plain);
    Sprite(vec2(-0.8f, 0.0f), vec2(0.4f, 0.4f), {0});
    Sprite(vec2(0.8f, 0.0f), vec2(0.4f, 0.4f), {1});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Frame();
    DYTest::DumpFramebufferPNG(0, 1920, 1080, DYADRA_BUILD_DIR "/screenshots/glowing_sprite.png");

    // Discs 0.4 units = 216 px across (about 100 px radius once the soft rim
    // is counted), centres 432 px either side of 960.
    const RGBA8 glowCentre = DYTest::ReadPixel(0, 960 - 432, 540);
    const RGBA8 glowHalo = DYTest::ReadPixel(0, 960 - 432 - 130, 540); // 30 px outside the disc
    const RGBA8 plainHalo = DYTest::ReadPixel(0, 960 + 432 + 130, 540);
    EXPECT_GT(glowCentre.b, 250);
    EXPECT_GT(glowHalo.b, 30) << glowHalo; // light spills around the glowing disc
    EXPECT_EQ(plainHalo, kBlack);          // and not around the one that does not glow
    EXPECT_EQ(DYTest::ReadPixel(0, 960, 1000), kBlack);
}
