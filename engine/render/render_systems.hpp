// What the frame loop and the scenes need from rendering, in one place:
// the renderer (frame step 12) and trail system (step 10), the clearing a
// scene's Unload does, the image cache release at shutdown, and the logical
// size every render target is made with.
#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/trail.hpp"

namespace VOREN {


struct VNScreenSize {
    int width = 0;
    int height = 0;
};
// The window's logical size (VNWindow::GetWidth / GetHeight).
VNScreenSize LogicalScreenSize();

} // namespace VOREN
