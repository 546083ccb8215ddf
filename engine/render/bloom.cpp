// Bloom post-processing: the blur of the glow target (the 20-pass Gaussian or
// the chain) and the letterboxed composite.
#include "engine/render/bloom.hpp"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace VOREN {

VNBloom::VNBloom(int passes, int width_, int height_)
    : VNBloom(passes, width_, height_, VNBloomKind::Full, width_, height_) {}

VNBloom::VNBloom(int passes, int width_, int height_, VNBloomKind kind_, int logicalWidth_, int logicalHeight_)
    : blurPasses(passes),
      kind(kind_),
      width(std::max(1, width_)),
      height(std::max(1, height_)),
      logicalWidth(logicalWidth_ > 0 ? logicalWidth_ : width),
      logicalHeight(logicalHeight_ > 0 ? logicalHeight_ : height) {
    depthStencil = std::make_unique<VNRenderbuffer>(GL_DEPTH24_STENCIL8, width, height);
    sceneTexture = CreateScreenTexture(width, height);
    // Scaled up from below 100 %, the picture's outer texels are read half
    // outside; the edge repeats there instead of a black border darkening it.
    glTextureParameteri(sceneTexture->id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(sceneTexture->id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    brightTexture = CreateScreenTexture(width, height);
    // One level only: read at half size by the chain's first step, a
    // mipmapped filter would send every fetch down the software renderer's
    // slow level-selecting path to land on level 0 anyway. Same pixels.
    glTextureParameteri(sceneTexture->id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(brightTexture->id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    sceneFramebuffer.AttachColorTexture(*sceneTexture, 0);
    sceneFramebuffer.AttachColorTexture(*brightTexture, 1);
    glNamedFramebufferRenderbuffer(sceneFramebuffer.id, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil->id);

    if (kind == VNBloomKind::Chain) {
        chainShape = BloomChainShape();
        chainShape.outputLevel = std::clamp(chainShape.outputLevel, 1, kChainLevels - 1);
        CreateChain();
        downProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/bloom_down_fs.glsl");
        upProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/bloom_up_fs.glsl");
    } else {
        // Only the first pass reads the glow target, and every pass writes
        // all of its image: from the second pass on the glow target can hold
        // the even passes, one full-size image fewer. The same pixels: both
        // are the same 8-bit format. With no passes the composite must see
        // an empty image, not the unblurred glow.
        if (blurPasses == 0) pingPongTextures[0] = CreateScreenTexture(width, height);
        pingPongTextures[1] = CreateScreenTexture(width, height);
        for (int k = 0; k < 2; ++k) pingPongFramebuffers[k].AttachColorTexture(PingPongTexture(k), 0);
        blurProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/gaussianblur_fs.glsl");
    }
    compositeProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/bloom_fs.glsl");
    quadVertexProgram = LoadShaderProgram(GL_VERTEX_SHADER, "resources/Shaders/fbo_quad_vs.glsl");

    quadVertices = CreateQuadVertexBuffer(1.0f);
    quadElements = CreateQuadElementBuffer();
    quadVertexArray = CreateQuadVertexArray();
    VNVertexArray::Unbind();
}

namespace {

// A chain target: filtered reads (the filters place their fetches between
// texels) and black beyond the edge, as the full blur has it. Half floats
// keep the faint far edge of the halo that 8 bits would round away (and the
// software renderer reads and writes them faster than packed 11-11-10 ones).
std::unique_ptr<VNTexture2D> CreateChainTexture(int width, int height) {
    auto texture = std::make_unique<VNTexture2D>(GL_FLOAT, 3);
    glCreateTextures(GL_TEXTURE_2D, 1, &texture->id);
    glTextureStorage2D(texture->id, 1, GL_RGBA16F, width, height);
    glTextureParameteri(texture->id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(texture->id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTextureParameteri(texture->id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTextureParameteri(texture->id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    return texture;
}

// The blur and composite passes write every texel of their target with
// alpha 1, so blending and the depth test change no pixel there; on a
// software renderer they still cost a read of the target per pixel. Off for
// the pass, back as they were after it.
class VNOpaquePass {
public:
    VNOpaquePass() : blending(glIsEnabled(GL_BLEND)), depth(glIsEnabled(GL_DEPTH_TEST)) {
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    }
    ~VNOpaquePass() {
        if (blending) glEnable(GL_BLEND);
        if (depth) glEnable(GL_DEPTH_TEST);
    }
    VNOpaquePass(const VNOpaquePass&) = delete;
    VNOpaquePass& operator=(const VNOpaquePass&) = delete;

private:
    GLboolean blending, depth;
};

} // namespace

// The levels follow the logical size, not the render scale, so the halo has
// the same extent on screen at every scale. A level no smaller than the glow
// target is not made: the glow target itself stands for the level it matches
// (half size at a 50 % scale), and the weights of the levels above it go to it.
void VNBloom::CreateChain() {
    auto levelWidth = [&](int k) { return std::max(1, logicalWidth >> k); };
    auto levelHeight = [&](int k) { return std::max(1, logicalHeight >> k); };
    chainStart = 1;
    while (chainStart < kChainLevels && levelWidth(chainStart) >= width) ++chainStart;
    const int sourceLevel = chainStart - 1;
    upStart = std::max(sourceLevel, chainShape.outputLevel);
    for (int k = chainStart; k <= kChainLevels; ++k) {
        downTextures.push_back(CreateChainTexture(levelWidth(k), levelHeight(k)));
        downFramebuffers.push_back(std::make_unique<VNFramebuffer>());
        downFramebuffers.back()->AttachColorTexture(*downTextures.back(), 0);
    }
    for (int k = upStart; k < kChainLevels; ++k) {
        const bool atSource = k == sourceLevel;
        upTextures.push_back(CreateChainTexture(atSource ? width : levelWidth(k), atSource ? height : levelHeight(k)));
        upFramebuffers.push_back(std::make_unique<VNFramebuffer>());
        upFramebuffers.back()->AttachColorTexture(*upTextures.back(), 0);
    }
}

void VNBloom::DrawQuad() const {
    quadElements->Bind();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    quadElements->Unbind();
}

void VNBloom::BindQuad(GLuint pipeline, const VNShaderProgram& fragment) const {
    quadVertexArray->Bind();
    quadVertexArray->BindVertexBuffer(*quadVertices);
    quadVertexProgram->Use(pipeline);
    fragment.Use(pipeline);
}

const VNTexture2D& VNBloom::GlowTexture() const {
    return kind == VNBloomKind::Chain ? *upTextures.front() : PingPongTexture(0);
}

const VNTexture2D& VNBloom::PingPongTexture(int k) const {
    if (k == 0 && !pingPongTextures[0]) return *brightTexture;
    return *pingPongTextures[k == 0 ? 0 : 1];
}

// A pass whose programs did not link has said so once at start-up; drawing
// with it every frame would only repeat a GL error per frame.
void VNBloom::Blur(GLuint pipeline) {
    if (kind == VNBloomKind::Chain) {
        BlurChain(pipeline);
        return;
    }
    if (!quadVertexProgram->Linked() || !blurProgram->Linked()) return;
    const VNOpaquePass opaque;
    BindQuad(pipeline, *blurProgram);

    int target = 1;
    bool first = true;
    for (int pass = 0; pass < blurPasses; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[target].id);
        glViewport(0, 0, width, height);
        blurProgram->SetInt("renderedScene", 0);
        blurProgram->SetInt("horizontal", target);
        glBindTextureUnit(0, first ? brightTexture->id : PingPongTexture(1 - target).id);
        DrawQuad();
        first = false;
        target = 1 - target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    VNVertexArray::Unbind();
}

void VNBloom::BlurChain(GLuint pipeline) {
    if (!quadVertexProgram->Linked() || !downProgram->Linked() || !upProgram->Linked()) return;
    const VNOpaquePass opaque;

    BindQuad(pipeline, *downProgram);
    downProgram->SetInt("source", 0);
    for (std::size_t i = 0; i < downTextures.size(); ++i) {
        const VNTexture2D& source = i == 0 ? *brightTexture : *downTextures[i - 1];
        int w = 0, h = 0;
        glGetTextureLevelParameteriv(downTextures[i]->id, 0, GL_TEXTURE_WIDTH, &w);
        glGetTextureLevelParameteriv(downTextures[i]->id, 0, GL_TEXTURE_HEIGHT, &h);
        glBindFramebuffer(GL_FRAMEBUFFER, downFramebuffers[i]->id);
        glViewport(0, 0, w, h);
        glBindTextureUnit(0, source.id);
        DrawQuad();
    }

    // Weights of levels the chain does not have go to the first one it has.
    auto weight = [&](int k) {
        float w = chainShape.weights[static_cast<std::size_t>(k)];
        if (k == upStart)
            for (int above = 1; above < k; ++above) w += chainShape.weights[static_cast<std::size_t>(above)];
        return w;
    };
    BindQuad(pipeline, *upProgram);
    upProgram->SetInt("coarser", 0);
    upProgram->SetInt("level", 1);
    upProgram->SetFloat("radius", chainShape.radius);
    for (int k = kChainLevels - 1; k >= upStart; --k) {
        const std::size_t up = static_cast<std::size_t>(k - upStart);
        const bool bottom = k + 1 == kChainLevels;
        const VNTexture2D& coarser = bottom ? *downTextures.back() : *upTextures[up + 1];
        const VNTexture2D& level =
            k >= chainStart ? *downTextures[static_cast<std::size_t>(k - chainStart)] : *brightTexture;
        int w = 0, h = 0;
        glGetTextureLevelParameteriv(upTextures[up]->id, 0, GL_TEXTURE_WIDTH, &w);
        glGetTextureLevelParameteriv(upTextures[up]->id, 0, GL_TEXTURE_HEIGHT, &h);
        glBindFramebuffer(GL_FRAMEBUFFER, upFramebuffers[up]->id);
        glViewport(0, 0, w, h);
        upProgram->SetFloat("coarserWeight", bottom ? weight(kChainLevels) : 1.0f);
        upProgram->SetFloat("levelWeight", weight(k));
        glBindTextureUnit(0, coarser.id);
        glBindTextureUnit(1, level.id);
        DrawQuad();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    VNVertexArray::Unbind();
}

void VNBloom::Composite(GLuint pipeline) {
    int framebufferWidth = logicalWidth;
    int framebufferHeight = logicalHeight;
    if (GLFWwindow* window = glfwGetCurrentContext())
        glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    Composite(pipeline, 0, framebufferWidth, framebufferHeight);
}

void VNBloom::Composite(GLuint pipeline, GLuint targetFramebuffer, int targetWidth, int targetHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    const VNViewportRect rect = LetterboxRect(logicalWidth, logicalHeight, targetWidth, targetHeight);
    const bool linked = quadVertexProgram->Linked() && compositeProgram->Linked();
    // The bars must be black whatever the frame was cleared to. Where the
    // picture fills the whole target the quad writes every pixel, and it is
    // drawn without the depth test, so a clear would only cost the software
    // renderer a pass over the target (two with its depth).
    const bool fills = linked && rect.x == 0 && rect.y == 0 && rect.width == targetWidth && rect.height == targetHeight;
    if (!fills) {
        const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearNamedFramebufferfv(targetFramebuffer, GL_COLOR, 0, black);
    }
    glViewport(rect.x, rect.y, rect.width, rect.height);
    if (!linked) return;

    const VNOpaquePass opaque;
    BindQuad(pipeline, *compositeProgram);
    compositeProgram->SetInt("originalScene", 0);
    compositeProgram->SetInt("blurredScene", 1);
    compositeProgram->SetFloat("glowSteps", kind == VNBloomKind::Chain ? 255.0f : 0.0f);
    glBindTextureUnit(0, sceneTexture->id);
    glBindTextureUnit(1, GlowTexture().id);
    DrawQuad();
    VNVertexArray::Unbind();
}

} // namespace VOREN
