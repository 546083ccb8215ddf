// Rendering's entry points for the frame loop, and the logical screen size.
#include "engine/render/render_systems.hpp"

#include "engine/app/window.hpp"
#include "engine/render/bloom.hpp"

namespace VOREN {


VNScreenSize LogicalScreenSize() { return VNScreenSize{VNWindow::GetWidth(), VNWindow::GetHeight()}; }

void VNRendererSystem::Init() {
    const VNScreenSize size = LogicalScreenSize();
    Init(size.width, size.height);
}

VNBloom::VNBloom(int passes) : VNBloom(passes, LogicalScreenSize().width, LogicalScreenSize().height) {}

std::unique_ptr<VNTexture2D> CreateScreenTexture() {
    const VNScreenSize size = LogicalScreenSize();
    return CreateScreenTexture(size.width, size.height);
}

} // namespace VOREN
