// Bloom post-processing: the off-screen frame buffer every batch draws into
// (scene colour + glow colour), a ping-pong Gaussian blur of the glow, and the
// composite of both onto the window, letterboxed to keep 16:9.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/buffer.hpp"
#include "engine/render/framebuffer.hpp"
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

class VNBloom {
public:
    // Field order is the reverse of the release order at exit.
    std::unique_ptr<VNRenderbuffer> depthStencil;
    VNFramebuffer sceneFramebuffer;
    VNFramebuffer pingPongFramebuffers[2];
    std::unique_ptr<VNTexture2D> sceneTexture;
    std::unique_ptr<VNTexture2D> brightTexture;
    std::unique_ptr<VNTexture2D> pingPongTextures[2];
    std::unique_ptr<VNShaderProgram> blurProgram;
    std::unique_ptr<VNShaderProgram> compositeProgram;
    std::unique_ptr<VNShaderProgram> quadVertexProgram;
    std::unique_ptr<VNVertexBuffer> quadVertices;
    std::unique_ptr<VNElementBuffer> quadElements;
    std::unique_ptr<VNVertexArray> quadVertexArray;
    int blurPasses = 0;
    int width = 0;  // size of every target, fixed at creation
    int height = 0;

    // Targets of the window's logical size.
    explicit VNBloom(int blurPasses);
    VNBloom(int blurPasses, int width, int height);
    VNBloom(const VNBloom&) = delete;
    VNBloom& operator=(const VNBloom&) = delete;

    // Blurs the glow target over the ping-pong pair, horizontal first; with
    // an even pass count the result ends in pingPongTextures[0].
    void Blur(GLuint pipeline);
    // Scene + blurred glow onto the window's default frame buffer at its real
    // size, scaled to fit with black bars.
    void Composite(GLuint pipeline);
    // The same onto any frame buffer of the given size.
    void Composite(GLuint pipeline, GLuint targetFramebuffer, int targetWidth, int targetHeight);

private:
    void DrawQuad() const;
};

} // namespace VOREN
