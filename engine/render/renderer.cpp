// The renderer: camera, batch lists and the twelve steps of a frame.
#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include "engine/errors.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/ecs/registry.hpp"
#include "engine/render/render_components.hpp"

namespace VOREN {

// Draws each frame from the batches a scene has registered. Init builds the camera, quad, pipeline
// and bloom targets; Update then waits for the last frame's fence, writes the camera block, runs
// the particles, collects entities into batches, draws those in drawOrder, and blurs and
// composites the result. The fence links one frame to the next, since the mapped buffers are
// written by the CPU and read by the GPU. Pipeline stages are emptied between batches so that no
// batch inherits another's programs.
VNRendererSystem rendererSystem;

VNProgramPipeline::VNProgramPipeline() { glCreateProgramPipelines(1, &id); }

VNProgramPipeline::~VNProgramPipeline() {
    if (id != 0) glDeleteProgramPipelines(1, &id);
}

VNRendererSystem::~VNRendererSystem() {
    const bool holdsGL = pipeline || bloom || cameraBuffer.buffer || quadVertexArray || !renderBatches.empty() ||
                         !computeBatches.empty();
    if (!holdsGL) return;
    if (glfwGetCurrentContext() != nullptr) {
        // The fence is a raw handle without an owner, so it is deleted by hand; the other members
        // release themselves after this body.
        if (frameFence) glDeleteSync(frameFence);
        return;
    }
    // The process-wide renderer outlives the window: once the context is gone
    // its GL objects went with it, and the wrappers must not call into GL
    // again. Everything is parked where it stays reachable until exit.
    static auto* parked = new std::vector<std::shared_ptr<void>>();
    // Each move leaves a null pointer behind, so the member destructors that follow find nothing
    // to release.
    parked->emplace_back(std::move(bloom));
    parked->emplace_back(std::move(cameraBuffer.buffer));
    parked->emplace_back(std::move(camera));
    parked->emplace_back(std::move(quadElements));
    parked->emplace_back(std::move(quadVertices));
    parked->emplace_back(std::move(quadVertexArray));
    for (auto& b : computeBatches) parked->emplace_back(std::move(b));
    for (auto& b : renderBatches) parked->emplace_back(std::move(b));
    parked->emplace_back(std::move(pipeline));
}

void VNRendererSystem::Init(int width_, int height_) {
    width = width_;
    height = height_;
    RegisterComponent<VNRenderableComponent>();
    // The second argument is the aspect ratio, 1920 / 1080 = 1.78, so height must not be 0.
    camera = std::make_unique<VNCamera>(90.0f, static_cast<float>(width) / static_cast<float>(height), 0.1f, 100.0f);
    // Must hold a whole mat4, which Update copies in every frame.
    cameraBuffer = CreateMappedUniformBuffer(64, 0);
    quadVertexArray = CreateQuadVertexArray();
    quadVertices = CreateQuadVertexBuffer(1.0f);
    quadElements = CreateQuadElementBuffer();
    VNVertexArray::Unbind();
    pipeline = std::make_unique<VNProgramPipeline>();
    bloomPasses = BloomPassCount(std::getenv("DYADRA_BLOOM_PASSES"));
    if (bloomPasses != kBloomPasses) std::printf("Bloom blurs in %d passes (DYADRA_BLOOM_PASSES)\n", bloomPasses);
    // Without a bloom, ApplyRenderQuality cannot return early. A second Init with another size
    // thus rebuilds the targets even if the quality is unchanged.
    bloom.reset();
    ApplyRenderQuality();
}

void VNRendererSystem::ApplyRenderQuality() {
    const VNRenderQuality quality = CurrentRenderQuality();
    if (bloom && quality == bloomQuality) return;
    // At 1920 x 1080 and scale 0.5 the targets are 960 x 540; the lower bound of 1 keeps a tiny
    // size from rounding to 0.
    const int w = std::max(1, static_cast<int>(std::lround(width * quality.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * quality.scale)));
    bloom.reset(); // the old targets go before the new ones are made: never both held
    bloom = std::make_unique<VNBloom>(bloomPasses, w, h, quality.bloom, width, height);
    bloomQuality = quality;
    ++bloomBuilds;
}

void VNRendererSystem::AddRenderBatch(std::shared_ptr<VNRenderingBatch> batch) {
    VN_ASSERT(renderBatches.size() < 256, "more render batches than the draw order's byte can name");
    renderBatches.push_back(std::move(batch));
    drawOrder.push_back(static_cast<std::uint8_t>(renderBatches.size() - 1));
}

void VNRendererSystem::AddComputeBatch(std::shared_ptr<VNParticleComputeBatch> batch) {
    computeBatches.push_back(std::move(batch));
}

void VNRendererSystem::SetDrawOrder(std::uint8_t batchIndex, std::uint8_t position) {
    if (position >= drawOrder.size()) return;
    std::size_t i = 0;
    while (i < drawOrder.size() && drawOrder[i] != batchIndex) ++i;
    if (i == drawOrder.size()) return; // not registered: nothing to move
    // Inserting before erasing shifts the old entry by one if it sat at or after position. From 0
    // 1 2 3, moving batch 3 to position 1 gives 0 3 1 2 3, and the copy at index 4 goes. Moving
    // batch 0 to position 2 gives 0 1 0 2 3, and the copy at index 0 goes, leaving 1 0 2 3.
    drawOrder.insert(drawOrder.begin() + position, batchIndex);
    drawOrder.erase(drawOrder.begin() + static_cast<std::ptrdiff_t>(i < position ? i : i + 1));
}

void VNRendererSystem::ClearLists() {
    renderBatches.clear();
    // Entries are indices into renderBatches, so both lists must be emptied together.
    drawOrder.clear();
    computeBatches.clear();
}

void VNRendererSystem::SetOutputTarget(GLuint framebuffer, int w, int h) {
    outputFramebuffer = framebuffer;
    outputWidth = w;
    outputHeight = h;
}

void WaitForFence(GLsync fence) {
    // There is no fence before the first frame.
    if (!fence) return;
    for (;;) {
        // The timeout is one nanosecond, so an unfinished fence loops again. The flush bit sends
        // the fence to the GPU; unflushed, it might never signal and the loop would not end.
        const GLenum result = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1);
        if (result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED || result == GL_WAIT_FAILED) return;
    }
}

void VNRendererSystem::WaitForPreviousFrame() { WaitForFence(frameFence); }

void VNRendererSystem::SignalParticles() {
    for (VNComputeEmitterSignalerComponent& signaler : GetComponentPool<VNComputeEmitterSignalerComponent>().dense) {
        if (signaler.computeBatchIndex < computeBatches.size())
            computeBatches[signaler.computeBatchIndex]->Signal(signaler.owner, signaler.signal);
        // Reset even if the batch index was out of range: the request is dropped, not kept for a
        // batch registered later.
        if (signaler.signal == EmitOnce) signaler.signal = EmitterIdle;
    }
}

void VNRendererSystem::Collect() {
    const std::size_t batchCount = renderBatches.size();
    for (const VNRenderableComponent& renderable : GetComponentPool<VNRenderableComponent>().dense) {
        if (!renderable.active) continue;
        for (const std::uint32_t index : renderable.batches) {
            if (index >= batchCount) continue;
            VNRenderingBatch& batch = *renderBatches[index];
            // Never past the slots of the batch's instance buffers.
            if (batch.instanceCount >= batch.instanceCapacity) continue;
            batch.AddInstance(renderable.owner);
            // Counted after AddInstance, so during that call instanceCount is the number of
            // instances already collected. An index listed twice adds the entity twice.
            ++batch.instanceCount;
        }
    }
}

void VNRendererSystem::DrawBatches() {
    for (const std::uint8_t index : drawOrder) {
        if (index < renderBatches.size()) {
            VNRenderingBatch& batch = *renderBatches[index];
            if (batch.instanceCount > 0) {
                batch.Render(pipeline->id, *cameraBuffer.buffer);
                // The next Collect starts again from an empty batch.
                batch.instanceCount = 0;
            }
        }
        // A batch that attaches only some stages would otherwise run with leftovers from the one
        // before.
        glUseProgramStages(pipeline->id, GL_ALL_SHADER_BITS, 0);
    }
}

void VNRendererSystem::Update(float dt) {
    // Before Init there is no camera, bloom or pipeline to use.
    if (!Initialised()) return;

    ApplyRenderQuality();

    // 1-3: camera.
    camera->UpdateShake(dt);
    const mat4 viewProjection = camera->ViewProjection();

    // 4: nothing mapped is written before the GPU is done with the last frame.
    WaitForPreviousFrame();

    // 5: the camera block every program reads at binding 0.
    std::memcpy(cameraBuffer.ptr, viewProjection.data(), sizeof(mat4));
    cameraBuffer.buffer->BindBase();

    // 6: one pipeline for the whole frame.
    glUseProgram(0);
    // A program set with glUseProgram takes precedence over a bound pipeline, hence the 0 just
    // before.
    glBindProgramPipeline(pipeline->id);
    glUseProgramStages(pipeline->id, GL_ALL_SHADER_BITS, 0);

    // 7: draw into the scene and glow targets.
    glBindFramebuffer(GL_FRAMEBUFFER, bloom->sceneFramebuffer.id);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The targets' own size, which is smaller than the logical size at a reduced scale.
    glViewport(0, 0, bloom->width, bloom->height);
    const GLenum targets[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, targets);

    // 8: particles: signals, simulation, then drawing.
    SignalParticles();
    for (auto& batch : computeBatches) batch->Simulate(pipeline->id, dt);
    // Makes the compute shaders' writes visible to the draws below, which read the same buffers.
    // One barrier serves all batches because every dispatch comes before it.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT);
    glUseProgramStages(pipeline->id, GL_ALL_SHADER_BITS, 0);
    quadVertexArray->Bind();
    quadVertexArray->BindVertexBuffer(*quadVertices);
    for (auto& batch : computeBatches) {
        batch->Render(pipeline->id, *quadElements, *cameraBuffer.buffer);
        glUseProgramStages(pipeline->id, GL_ALL_SHADER_BITS, 0);
    }
    VNVertexArray::Unbind();

    // 9-10: collect renderable entities into their batches, draw in order.
    Collect();
    DrawBatches();

    // 11: bloom and the composite onto the output.
    bloom->Blur(pipeline->id);
    // Framebuffer 0 with a width set still takes the second form, with the caller's size.
    if (outputFramebuffer == 0 && outputWidth == 0) bloom->Composite(pipeline->id);
    else bloom->Composite(pipeline->id, outputFramebuffer, outputWidth, outputHeight);

    // 12: fence this frame.
    glBindProgramPipeline(0);
    // Already waited on in step 4. Overwriting the handle without deleting it would leak one fence
    // per frame.
    if (frameFence) glDeleteSync(frameFence);
    // Placed after the composite so that it signals once all of this frame's commands are done.
    frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

} // namespace VOREN
