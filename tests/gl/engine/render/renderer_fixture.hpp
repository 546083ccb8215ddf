// A renderer of its own for each test: small logical size, composite into an
// off-screen target, fresh entity store.
#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/renderer.hpp"
#include "support/gl_context.hpp"
#include "support/render_test_batches.hpp"

// Gives each test its own renderer, compositing into a small off-screen target whose pixels can be
// read back. A test adds batches, makes entities with Sprite, runs Frame and then checks the
// target or the log. Entities refer to batches by index, in the order they were added. A test that
// resets the entity store midway also sets nextEntity back to 0.
class RendererTest : public DYTest::GLTest {
protected:
    static constexpr int kW = 192, kH = 108; // 16:9, fast on llvmpipe

    void SetUp() override {
        GLTest::SetUp();
        VOREN::ResetEntityStore();
        renderer = std::make_unique<VOREN::VNRendererSystem>();
        renderer->Init(kW, kH);
        target = std::make_unique<DYTest::TestTarget>(kW, kH);
        renderer->SetOutputTarget(target->framebuffer, kW, kH);
    }
    // The renderer goes before the target whose framebuffer it composites into, and both go before
    // the base tears down.
    void TearDown() override {
        renderer.reset();
        target.reset();
        VOREN::ResetEntityStore();
        GLTest::TearDown();
    }

    // An entity with a transform (model matrix built) and a renderable
    // component listing `batches`.
    VOREN::EntityID Sprite(VOREN::vec2 position, VOREN::vec2 scale, const std::vector<std::uint32_t>& batches) {
        const VOREN::EntityID id = nextEntity++;
        auto* t = VOREN::AddComponent<VOREN::VNTransformComponent>(id);
        t->SetPosition(position.x, position.y, 0.0f);
        t->SetScale(scale.x, scale.y);
        t->RebuildModelMatrix();
        // The list must not be empty, since front() needs an element; the next line then puts in
        // the whole list, order and duplicates kept.
        auto* r = VOREN::AddComponent<VOREN::VNRenderableComponent>(id, batches.front());
        r->batches = batches;
        return id;
    }

    std::shared_ptr<DYTest::SpriteTestBatch> AddSpriteBatch(const std::string& name, VOREN::vec4 color,
                                                            float glow = 0.0f) {
        // Room for 5000 entities, and every batch made here reports to the same log, so draw order
        // across batches can be compared.
        auto batch = std::make_shared<DYTest::SpriteTestBatch>(name, color, glow, 5000,
                                                               DYTest::SpriteTestBatch::Shape::Square, &log);
        renderer->AddRenderBatch(batch);
        return batch;
    }

    void Frame(float dt = 1.0f / 60.0f) { renderer->Update(dt); }

    std::unique_ptr<VOREN::VNRendererSystem> renderer;
    std::unique_ptr<DYTest::TestTarget> target;
    DYTest::BatchLog log;
    VOREN::EntityID nextEntity = 0;
};
