// Blending, depth and texture-unit state around a batch's draws.
#include "engine/render/draw_state.hpp"

#include <epoxy/gl.h>

namespace VOREN {

bool BlendingEnabled() { return glIsEnabled(GL_BLEND) == GL_TRUE; }

void SetBlending(bool on) { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); }

void SetDepthTest(bool on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }

// The mask also governs clears: ClearDepth changes nothing while depth writes are off.
void SetDepthWrites(bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }

void ClearDepth() { glClear(GL_DEPTH_BUFFER_BIT); }

void BindTextureArrayUnit(const VNTexture2DArray* textures) { glBindTextureUnit(0, textures ? textures->id : 0); }

void DrawQuadsIndirect(std::uint64_t commandCount) {
    // The null pointer means byte offset 0 in the bound indirect buffer. Stride 0 means the
    // 20-byte commands are tightly packed, so command 2 starts at byte 40.
    glMultiDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(commandCount), 0);
}

} // namespace VOREN
