// Giving the process-wide renderer's GL objects back.
#include "support/scene_renderer.hpp"

#include <epoxy/gl.h>

#include "engine/render/renderer.hpp"
#include "support/gl_context.hpp"

namespace DYTest {

void ReleaseSceneRenderer() {
    using VOREN::rendererSystem;
    // Called for its effect alone: the GL calls below act on the current context.
    GLContext::Get();
    // Waits until the GPU has completed every issued command, so nothing released below is still
    // in use.
    glFinish();
    rendererSystem.ClearLists();
    if (rendererSystem.frameFence) glDeleteSync(rendererSystem.frameFence);
    // Nulled so that a second call skips the deleted sync.
    rendererSystem.frameFence = nullptr;
    rendererSystem.bloom.reset();
    rendererSystem.cameraBuffer = {};
    rendererSystem.camera.reset();
    rendererSystem.quadElements.reset();
    rendererSystem.quadVertices.reset();
    rendererSystem.quadVertexArray.reset();
    rendererSystem.pipeline.reset();
    rendererSystem.SetOutputTarget(0, 0, 0);
}

} // namespace DYTest
