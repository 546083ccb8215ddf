// Bloom post-processing: the off-screen frame buffer every batch draws into
// (scene colour + glow colour), the blur of the glow (a ping-pong Gaussian at
// full size, or a chain of halving targets), and the composite of both onto
// the window, scaled up from the render scale and letterboxed to keep 16:9.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/buffer.hpp"
#include "engine/render/framebuffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/vertex_array.hpp"

namespace VOREN {

// Where the fixed-size picture lands in a frame buffer of another size: as
// large as fits with the aspect kept, centred, the rest left as bars.
struct VNViewportRect {
    int x = 0, y = 0, width = 0, height = 0;
};
VNViewportRect LetterboxRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// The game blurs its glow in 20 passes. A software renderer spends about
// 0.15 s of CPU on each full-size pass, so the whole-game checks (the
// robustness matrix, the soak), which look at files, crashes and memory and
// not at the glow, set DYADRA_BLOOM_PASSES to an even number from 0 to 20 to
// run many more frames in their time. Anything else, or nothing, gives 20.
inline constexpr int kBloomPasses = 20;
int BloomPassCount(const char* environmentValue);

// The chain's shape. Level k is 1/2^k of the logical size (k = 1 is half
// size, 5 is 1/32); weights[k] is how much of the glow that level keeps, the
// rest travelling further down. Tuned so the composite matches the 20-pass
// blur's halo on the game's frames (scripts/bench prints the difference).
inline constexpr int kChainLevels = 5;
struct VNBloomChainShape {
    std::array<float, kChainLevels + 1> weights{0.0f, 0.0f, 0.0f, 0.15f, 0.85f, 0.0f};
    float radius = 0.4f; // of the tent going up, in texels of the smaller level
    // The finest level gathered: the composite scales it up the rest of the
    // way. Levels finer than it hand their weights to it.
    int outputLevel = 2;
};
// The shape chain blooms made from now on take (the look probe tunes with it).
void SetBloomChainShape(const VNBloomChainShape& shape);
const VNBloomChainShape& BloomChainShape();

class VNBloom {
public:
    // Field order is the reverse of the release order at exit.
    std::unique_ptr<VNRenderbuffer> depthStencil;
    VNFramebuffer sceneFramebuffer;
    VNFramebuffer pingPongFramebuffers[2];
    std::unique_ptr<VNTexture2D> sceneTexture;
    std::unique_ptr<VNTexture2D> brightTexture;
    // pingPongTextures[0] is left empty while the blur runs in passes: the
    // glow target is the pair's first image then (see PingPongTexture).
    std::unique_ptr<VNTexture2D> pingPongTextures[2];
    // The chain: downTextures[i] holds level chainStart + i; upTextures[i]
    // the halo gathered from below at level upStart + i, where upTextures[0]
    // is what the composite adds. Empty for the Full blur. The shape is fixed
    // when the targets are made.
    std::vector<std::unique_ptr<VNTexture2D>> downTextures;
    std::vector<std::unique_ptr<VNTexture2D>> upTextures;
    std::vector<std::unique_ptr<VNFramebuffer>> downFramebuffers;
    std::vector<std::unique_ptr<VNFramebuffer>> upFramebuffers;
    int chainStart = 1;
    int upStart = 1;
    VNBloomChainShape chainShape;
    std::unique_ptr<VNShaderProgram> blurProgram;
    std::unique_ptr<VNShaderProgram> downProgram;
    std::unique_ptr<VNShaderProgram> upProgram;
    std::unique_ptr<VNShaderProgram> compositeProgram;
    std::unique_ptr<VNShaderProgram> quadVertexProgram;
    std::unique_ptr<VNVertexBuffer> quadVertices;
    std::unique_ptr<VNElementBuffer> quadElements;
    std::unique_ptr<VNVertexArray> quadVertexArray;
    int blurPasses = 0;
    VNBloomKind kind = VNBloomKind::Full;
    int width = 0; // size of the scene targets, fixed at creation
    int height = 0;
    int logicalWidth = 0;  // the picture's size before the render scale: its shape
    int logicalHeight = 0; // sets the letterbox, its size the chain's levels

    // Targets of the window's logical size.
    explicit VNBloom(int blurPasses);
    // Full-blur targets of the given size.
    VNBloom(int blurPasses, int width, int height);
    // Scene targets of width x height for a picture of the logical size.
    VNBloom(int blurPasses, int width, int height, VNBloomKind kind, int logicalWidth, int logicalHeight);
    VNBloom(const VNBloom&) = delete;
    VNBloom& operator=(const VNBloom&) = delete;

    // Full: blurs the glow target over the ping-pong pair, horizontal first;
    // with an even pass count the result ends in PingPongTexture(0), which is
    // the glow target itself unless there are no passes: after a blur the
    // glow target holds the blurred glow.
    // Chain: down the chain and back up into upTextures[0].
    void Blur(VNGLuint pipeline);
    // The blurred glow the composite adds.
    const VNTexture2D& GlowTexture() const;
    // Image k of the Full blur's ping-pong pair.
    const VNTexture2D& PingPongTexture(int k) const;
    // Scene + blurred glow onto the window's default frame buffer at its real
    // size, scaled to fit with black bars.
    void Composite(VNGLuint pipeline);
    // The same onto any frame buffer of the given size.
    void Composite(VNGLuint pipeline, VNGLuint targetFramebuffer, int targetWidth, int targetHeight);

private:
    void DrawQuad() const;
    void BindQuad(VNGLuint pipeline, const VNShaderProgram& fragment) const;
    void CreateChain();
    void BlurChain(VNGLuint pipeline);
};

} // namespace VOREN
