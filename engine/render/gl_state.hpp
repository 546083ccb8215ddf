// The few GL calls the window and the frame loop make on the default frame
// buffer: the fixed state set once at start-up, debug output, the per-frame
// clear and the viewport on a frame-buffer resize.
#pragma once

namespace VOREN {

// Version of the current context as major * 10 + minor (0 without one).
int LoadedGLVersion();

// Depth test and alpha blending on, one clear, the clear colour.
void ApplyFixedGLState();

// Prints every debug message except those of type "other"; also enables
// program point size.
void EnableGLDebugOutput();

// Colour, depth and stencil of the default frame buffer.
void ClearDefaultFramebuffer();

void SetViewport(int width, int height);

} // namespace VOREN
