// Sliders.
#include "game/batches/ui_slider_batch.hpp"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/ecs/registry.hpp"
#include "engine/render/quad_draw.hpp"
#include "game/batches/ui_components.hpp"

using namespace VOREN;

namespace DY {

namespace {
// Visits the quad's four vertices as one closed line loop for the frame, while the body is drawn
// through quad.elements.
constexpr std::uint32_t kOutlineIndices[4] = {0, 3, 2, 1};
}

DYUISliderBatch::DYUISliderBatch(std::uint8_t sliderCount_, DYPicturesMade made)
    : outline(std::make_unique<VNElementBuffer>(4, kOutlineIndices, sizeof(kOutlineIndices), kStaticBufferFlags)),
      sliderCount(sliderCount_) {
    if (made == DYPicturesMade::AtOnce) MakePrograms();
    instanceCapacity = sliderCount;
    vertexArray = CreateInstancedQuadVertexArray({2});
    // GL refuses empty buffers, so a batch of no sliders still gets one slot.
    const std::uint32_t slots = sliderCount > 0 ? sliderCount : 1;
    models = CreateModelMatrixBuffer(slots);
    stateFills = CreateInstanceBuffer(2, slots, 2);
    // Clears the mapped slots so that none holds undefined data before AddInstance first writes
    // it.
    if (models) std::memset(models.ptr, 0, models.Bytes());
    if (stateFills) std::memset(stateFills.ptr, 0, stateFills.Bytes());
}

void DYUISliderBatch::MakePrograms() {
    bodyVertex = LoadBatchProgram(GL_VERTEX_SHADER, "slider_vs.glsl");
    bodyFragment = LoadBatchProgram(GL_FRAGMENT_SHADER, "slider_fs.glsl");
    frameVertex = LoadBatchProgram(GL_VERTEX_SHADER, "sliderframe_vs.glsl");
    frameFragment = LoadBatchProgram(GL_FRAGMENT_SHADER, "sliderframe_fs.glsl");
}

void DYUISliderBatch::AddInstance(EntityID entity) {
    const std::size_t slot = instanceCount;
    // A slider past the capacity is dropped before its easing step, so its displayed value stands
    // still too.
    if (slot >= sliderCount || !models || !stateFills) return;
    float fill = 0.0f;
    bool onOffSwitch = false;
    if (DYSliderComponent* slider = GetComponent<DYSliderComponent>(entity)) {
        // The easing advances once per call, not by elapsed time, so a slider that isn't added
        // keeps its displayed value.
        slider->displayedValue = EaseTowardTarget(slider->displayedValue, slider->value);
        // A displayed value of 50 with a maximum of 100 gives 0.5; a zero maximum gives an empty
        // body instead of a division by zero.
        fill = slider->maxValue != 0.0f ? slider->displayedValue / slider->maxValue : 0.0f;
        onOffSwitch = slider->onOffSwitch;
    }
    const DYInteractiveUIComponent* interactive = GetComponent<DYInteractiveUIComponent>(entity);
    WriteModelMatrix(models, slot, entity);
    // Two floats per slot, so slot 3 starts at float 6. A selected switch at 50 of 100 stores 5
    // and 0.5.
    float* pair = stateFills.As<float>() + slot * 2;
    // A switch carries 4 on top of its state (0..2), which the shaders read.
    pair[0] = (interactive ? static_cast<float>(interactive->state) : 0.0f) + (onOffSwitch ? 4.0f : 0.0f);
    pair[1] = fill;
}

// Draws the sliders added this frame, at most sliderCount: a slider that was
// hidden this frame leaves its slot unused instead of showing where it stood.
void DYUISliderBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    // AddInstance ignores extra sliders without lowering instanceCount, so the count is capped
    // here to keep the draw inside the buffers.
    const auto count = static_cast<std::uint32_t>(instanceCount < sliderCount ? instanceCount : sliderCount);
    if (count == 0) return;
    // One missing program is enough to load all four again.
    if (!bodyVertex || !bodyFragment || !frameVertex || !frameFragment) MakePrograms();
    vertexArray->Bind();
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*quad.vertices);
    vertexArray->BindVertexBuffer(*models.buffer);
    vertexArray->BindVertexBuffer(*stateFills.buffer);

    bodyVertex->Use(pipeline);
    bodyFragment->Use(pipeline);
    quad.elements->Bind();
    DrawQuadInstances(count);

    frameVertex->Use(pipeline);
    frameFragment->Use(pipeline);
    // GL keeps the element buffer binding in the bound vertex array, so this replaces
    // quad.elements there, and the unbinding must come before the vertex array's own.
    outline->Bind();
    DrawQuadOutlines(count);
    outline->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
