// Drawing the unit quad and masking with the stencil: the calls every
// sprite batch makes, so a batch names what it draws rather than setting GL
// state by hand.
//
// The quad calls draw the six indices (two triangles) of the element buffer
// the batch has bound, with the vertex array and programs it has bound.
//
// A stencil mask: StartStencilMask turns the test on and makes what is
// drawn next mark its pixels with 1 (the test passes everywhere);
// KeepStencilMask lets further draws pass without marking; then
// DrawInsideStencilMask or DrawOutsideStencilMask keeps later draws to the
// marked pixels or off them, and EndStencilMask turns the test off.
#pragma once

#include <cstdint>

namespace VOREN {

void DrawQuad();
// `count` instances; the second form numbers them from firstInstance.
void DrawQuadInstances(std::uint32_t count);
void DrawQuadInstances(std::uint32_t count, std::uint32_t firstInstance);
// The quad's edge as a closed line through its four corners, from an
// element buffer of four indices; the second form, `count` instances.
void DrawQuadOutline();
void DrawQuadOutlines(std::uint32_t count);

// clearFirst: the stencil is emptied before marking (a mask per slot);
// otherwise what the frame's clear left is marked on.
void StartStencilMask(bool clearFirst);
void KeepStencilMask();
void DrawInsideStencilMask();
void DrawOutsideStencilMask();
void EndStencilMask();

} // namespace VOREN
