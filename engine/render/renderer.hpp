// The renderer: one frame of drawing. It owns the camera and its matrix
// block, the one program pipeline every batch attaches its programs to, the
// shared unit quad, the bloom pass and the frame fence, and holds the current
// scene's render and particle batches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ecs/system.hpp"
#include "engine/render/bloom.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/rendering_batch.hpp"
#include "engine/render/vertex_array.hpp"

namespace VOREN {

class VNProgramPipeline {
public:
    VNGLuint id = 0;
    VNProgramPipeline();
    ~VNProgramPipeline();
    VNProgramPipeline(const VNProgramPipeline&) = delete;
    VNProgramPipeline& operator=(const VNProgramPipeline&) = delete;
};

class VNRendererSystem : public VNSystem {
public:
    // Field order is the reverse of the release order at exit.
    std::unique_ptr<VNProgramPipeline> pipeline;
    std::vector<std::shared_ptr<VNRenderingBatch>> renderBatches; // position = batch index
    std::vector<std::uint8_t> drawOrder;
    std::vector<std::shared_ptr<VNParticleComputeBatch>> computeBatches;
    std::unique_ptr<VNVertexArray> quadVertexArray;
    std::unique_ptr<VNVertexBuffer> quadVertices;
    std::unique_ptr<VNElementBuffer> quadElements;
    std::unique_ptr<VNCamera> camera;
    VNMappedBuffer<VNUniformBuffer> cameraBuffer; // 64 bytes, binding point 0
    std::unique_ptr<VNBloom> bloom;
    VNRenderQuality bloomQuality; // what the bloom's targets were made for
    int bloomBuilds = 0;          // how often they were made (tests)
    int bloomPasses = kBloomPasses;
    VNGLsync frameFence = nullptr;

    // Logical size of the scene, fixed at Init (1920 x 1080 in the game).
    int width = 0;
    int height = 0;
    // Where the composite goes: 0 is the window (at its real frame-buffer
    // size, letterboxed). Tests and screenshots may point it elsewhere.
    VNGLuint outputFramebuffer = 0;
    int outputWidth = 0;
    int outputHeight = 0;

    VNRendererSystem() = default;
    ~VNRendererSystem() override;
    VNRendererSystem(const VNRendererSystem&) = delete;
    VNRendererSystem& operator=(const VNRendererSystem&) = delete;

    // Creates everything at the window's logical size; needs a current context.
    void Init() override;
    void Init(int width, int height);
    // Draws one frame; dt is the frame's time step (0 while paused).
    void Update(float dt) override;
    void Shutdown() override {}
    bool Initialised() const { return pipeline != nullptr; }

    // Appends the batch; its index is its position, drawn last until moved.
    void AddRenderBatch(std::shared_ptr<VNRenderingBatch> batch);
    void AddComputeBatch(std::shared_ptr<VNParticleComputeBatch> batch);
    // Moves batchIndex to just before the entry that held `position`; a
    // position at or past the end changes nothing.
    void SetDrawOrder(std::uint8_t batchIndex, std::uint8_t position);
    // Empties the batch lists (a scene's Unload), destroying the batches.
    void ClearLists();

    // Steps of Update, public for tests and benchmarks.
    void WaitForPreviousFrame();
    void SignalParticles();
    void Collect();
    void DrawBatches();
    void SetOutputTarget(VNGLuint framebuffer, int width, int height);
    // Remakes the scene and glow targets when the render quality is not the
    // one they were made for.
    void ApplyRenderQuality();
};

// The one renderer of the process.
extern VNRendererSystem rendererSystem;

// A fence wait that reports failure ends the wait: drawing over data the GPU
// may still read is better than hanging the game.
void WaitForFence(VNGLsync fence);

} // namespace VOREN
