// The unit quad's draw calls and the stencil mask states.
#include "engine/render/quad_draw.hpp"

#include <epoxy/gl.h>

namespace VOREN {

// Issues the quad's indexed draws and switches the stencil test between marking and masking. The
// null index pointer means offset 0 in the bound element buffer.
void DrawQuad() { glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr); }

void DrawQuadInstances(std::uint32_t count) {
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void DrawQuadInstances(std::uint32_t count, std::uint32_t firstInstance) {
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count),
                                        firstInstance);
}

void DrawQuadOutline() { glDrawElements(GL_LINE_LOOP, 4, GL_UNSIGNED_INT, nullptr); }

void DrawQuadOutlines(std::uint32_t count) {
    glDrawElementsInstanced(GL_LINE_LOOP, 4, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void StartStencilMask(bool clearFirst) {
    // Stencil clears obey the write mask, so it must be opened first; a mask left at 0 by
    // KeepStencilMask would turn the clear into a no-op.
    glStencilMask(0xFF);
    glClearStencil(0);
    if (clearFirst) glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    // Fragments that fail the depth test still mark their pixel.
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
}

void KeepStencilMask() { glStencilMask(0); }

void DrawInsideStencilMask() {
    glStencilMask(0xFF);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
}

// The write mask is left alone. If writes are still on, a pixel drawn here becomes 1 and rejects
// later draws, so call KeepStencilMask first.
void DrawOutsideStencilMask() { glStencilFunc(GL_NOTEQUAL, 1, 0xFF); }

void EndStencilMask() { glDisable(GL_STENCIL_TEST); }

} // namespace VOREN
