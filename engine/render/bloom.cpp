// Bloom post-processing: blur of the glow target and the letterboxed composite.
#include "engine/render/bloom.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace VOREN {

int BloomPassCount(const char* value) {
    if (value == nullptr || *value == '\0') return kBloomPasses;
    char* end = nullptr;
    errno = 0;
    const long passes = std::strtol(value, &end, 10);
    // Even counts only: the composite reads the last pass's target, and only
    // an even count ends in it.
    if (errno != 0 || *end != '\0' || passes < 0 || passes > kBloomPasses || passes % 2 != 0) return kBloomPasses;
    return static_cast<int>(passes);
}

VNViewportRect LetterboxRect(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    VNViewportRect rect;
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return rect;
    const double scale = std::min(static_cast<double>(targetWidth) / sourceWidth,
                                  static_cast<double>(targetHeight) / sourceHeight);
    rect.width = std::clamp(static_cast<int>(std::lround(sourceWidth * scale)), 1, targetWidth);
    rect.height = std::clamp(static_cast<int>(std::lround(sourceHeight * scale)), 1, targetHeight);
    rect.x = (targetWidth - rect.width) / 2;
    rect.y = (targetHeight - rect.height) / 2;
    return rect;
}

VNBloom::VNBloom(int passes, int width_, int height_) : blurPasses(passes), width(width_), height(height_) {
    depthStencil = std::make_unique<VNRenderbuffer>(GL_DEPTH24_STENCIL8, width, height);
    sceneTexture = CreateScreenTexture(width, height);
    brightTexture = CreateScreenTexture(width, height);
    for (auto& t : pingPongTextures) t = CreateScreenTexture(width, height);

    sceneFramebuffer.AttachColorTexture(*sceneTexture, 0);
    sceneFramebuffer.AttachColorTexture(*brightTexture, 1);
    glNamedFramebufferRenderbuffer(sceneFramebuffer.id, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   depthStencil->id);
    for (int k = 0; k < 2; ++k) pingPongFramebuffers[k].AttachColorTexture(*pingPongTextures[k], 0);

    blurProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/gaussianblur_fs.glsl");
    compositeProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/bloom_fs.glsl");
    quadVertexProgram = LoadShaderProgram(GL_VERTEX_SHADER, "resources/Shaders/fbo_quad_vs.glsl");

    quadVertices = CreateQuadVertexBuffer(1.0f);
    quadElements = CreateQuadElementBuffer();
    quadVertexArray = CreateQuadVertexArray();
    VNVertexArray::Unbind();
}

void VNBloom::DrawQuad() const {
    quadElements->Bind();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    quadElements->Unbind();
}

// A pass whose programs did not link has said so once at start-up; drawing
// with it every frame would only repeat a GL error per frame.
void VNBloom::Blur(GLuint pipeline) {
    if (!quadVertexProgram->Linked() || !blurProgram->Linked()) return;
    quadVertexArray->Bind();
    quadVertexArray->BindVertexBuffer(*quadVertices);
    quadVertexProgram->Use(pipeline);
    blurProgram->Use(pipeline);

    int target = 1;
    bool first = true;
    for (int pass = 0; pass < blurPasses; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers[target].id);
        glViewport(0, 0, width, height);
        blurProgram->SetInt("renderedScene", 0);
        blurProgram->SetInt("horizontal", target);
        glBindTextureUnit(0, first ? brightTexture->id : pingPongTextures[1 - target]->id);
        DrawQuad();
        first = false;
        target = 1 - target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    VNVertexArray::Unbind();
}

void VNBloom::Composite(GLuint pipeline) {
    int framebufferWidth = width;
    int framebufferHeight = height;
    if (GLFWwindow* window = glfwGetCurrentContext()) glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    Composite(pipeline, 0, framebufferWidth, framebufferHeight);
}

void VNBloom::Composite(GLuint pipeline, GLuint targetFramebuffer, int targetWidth, int targetHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    // The bars must be black whatever the frame was cleared to, and the quad
    // must pass the depth test whatever the target's depth holds.
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glClearNamedFramebufferfv(targetFramebuffer, GL_COLOR, 0, black);
    glClearNamedFramebufferfi(targetFramebuffer, GL_DEPTH_STENCIL, 0, 1.0f, 0);
    const VNViewportRect rect = LetterboxRect(width, height, targetWidth, targetHeight);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    if (!quadVertexProgram->Linked() || !compositeProgram->Linked()) return;

    quadVertexArray->Bind();
    quadVertexArray->BindVertexBuffer(*quadVertices);
    quadVertexProgram->Use(pipeline);
    compositeProgram->Use(pipeline);
    compositeProgram->SetInt("originalScene", 0);
    compositeProgram->SetInt("blurredScene", 1);
    glBindTextureUnit(0, sceneTexture->id);
    glBindTextureUnit(1, pingPongTextures[0]->id);
    DrawQuad();
    VNVertexArray::Unbind();
}

} // namespace VOREN
