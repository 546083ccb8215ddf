// The health bar.
#include "game/batches/health_bar_batch.hpp"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/quad_draw.hpp"
#include "game/gameplay/character_components.hpp"

using namespace VOREN;

namespace DY {

namespace {

// Position (x, y) and texture coordinates (u, v) per vertex.
constexpr float kFrameVertices[16] = {-1.3f, 0.3f,  0.0f, 0.0f, -1.0f, -0.3f, 0.0f, 0.0f,
                                      1.3f,  -0.3f, 0.0f, 0.0f, 1.0f,  0.3f,  0.0f, 0.0f};
// This rectangle spans the full extent of the slanted frame, so the fill reaches both tips and the
// stencil trims it to the slant. The u coordinate runs from 0 at the left edge to 1 at the right.
constexpr float kFillVertices[16] = {-1.3f, 0.3f,  0.0f, 1.0f, -1.3f, -0.3f, 0.0f, 0.0f,
                                     1.3f,  -0.3f, 1.0f, 0.0f, 1.3f,  0.3f,  1.0f, 1.0f};
// Two triangles that share the diagonal from bottom left (1) to top right (3). Both shapes list
// their corners in the same order, so they can use the same indices.
constexpr std::uint32_t kTriangleIndices[6] = {0, 1, 3, 1, 2, 3};
// Walks round the edge: top left, top right, bottom right, bottom left. Any order that jumps to an
// opposite corner would draw a diagonal.
constexpr std::uint32_t kOutlineIndices[4] = {0, 3, 2, 1};

} // namespace

DYHealthBarBatch::DYHealthBarBatch()
    : frameVertex(LoadBatchProgram(GL_VERTEX_SHADER, "healthbarframe_vs.glsl")),
      frameFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "healthbarframe_fs.glsl")),
      fillFragment(LoadBatchProgram(GL_FRAGMENT_SHADER, "healthbar_fs.glsl")),
      frameShape(std::make_unique<VNVertexBuffer>(0, 4, kFrameVertices, sizeof(kFrameVertices), kStaticBufferFlags)),
      fillShape(std::make_unique<VNVertexBuffer>(0, 4, kFillVertices, sizeof(kFillVertices), kStaticBufferFlags)),
      triangles(std::make_unique<VNElementBuffer>(6, kTriangleIndices, sizeof(kTriangleIndices), kStaticBufferFlags)),
      outline(std::make_unique<VNElementBuffer>(4, kOutlineIndices, sizeof(kOutlineIndices), kStaticBufferFlags)) {
    vertexArray = std::make_unique<VNVertexArray>();
    vertexArray->Bind();
    // Both shapes store two position floats and two texture floats per vertex, so one layout at
    // binding 0 serves them and Render changes shape by binding the other buffer.
    vertexArray->AddLayout({{0, 2}, {0, 2}}, 0);
    VNVertexArray::Unbind();
}

vec4 DYHealthBarBatch::BarColor(float f) {
    // Past the ends the power would give NaN or more than full yellow.
    const float clamped = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    // The fourth root keeps green high until the bar is nearly empty: a fraction of 1 gives 0.88,
    // and 0.0625 still gives 0.5 - 0.12 = 0.38.
    return vec4(0.97f, std::pow(clamped, 0.25f) - 0.12f, 0.1f, 1.0f);
}

void DYHealthBarBatch::AddInstance(EntityID entity) {
    if (const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity)) {
        barPosition = vec3(transform->position.x, transform->position.y, 1.0f);
        barScale = transform->scale;
    }
    if (DYHealthBarComponent* bar = GetComponent<DYHealthBarComponent>(entity)) {
        // The eased value is stored back in the component, so the next call continues from it.
        // With health 50 and 100 shown, successive calls give 90, then 82. Each call is one step,
        // so adding the entity twice in a frame would ease it twice.
        bar->displayedHealth = EaseTowardTarget(bar->displayedHealth, bar->health);
        // A bar without a maximum shows empty instead of dividing by zero.
        fraction = bar->maxHealth > 0.0f ? bar->displayedHealth / bar->maxHealth : 0.0f;
    }
}

// Draws three passes whose order matters: the frame writes the stencil that the fill is later
// tested against. The outline between them is scaled by about 1.033 in width and 1.07 in height.
// One vertex program serves all three, so each pass must set the position or scale it changes.
void DYHealthBarBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    const vec4 color = BarColor(fraction);
    vertexArray->Bind();

    // The frame, invisible, marks its pixels with stencil 1.
    frameVertex->Use(pipeline);
    frameFragment->Use(pipeline);
    frameVertex->SetVec3("healthBarPos", barPosition);
    frameVertex->SetVec2("healthBarScale", barScale);
    BindCamera(cameraBuffer);
    vertexArray->BindVertexBuffer(*frameShape);
    frameFragment->SetVec4("color", vec4(1.0f, 1.0f, 1.0f, 0.0f));
    StartStencilMask(false);
    triangles->Bind();
    DrawQuad();
    KeepStencilMask();

    // The outline, a little larger than the frame.
    frameVertex->SetVec2("healthBarScale", vec2(barScale.x * 0.965f * 1.07f, barScale.y * 1.07f));
    frameFragment->SetVec4("color", color);
    outline->Bind();
    DrawQuadOutline();

    // The fill, a step in front, only where the frame is.
    DrawInsideStencilMask();
    const vec3 fillPosition(barPosition.x, barPosition.y, barPosition.z + 0.01f);
    // Only the fragment program is replaced; the vertex program attached for the frame stays in
    // use and receives the fill's position.
    fillFragment->Use(pipeline);
    frameVertex->SetVec3("healthBarPos", fillPosition);
    // Undoes the outline's enlargement, which would otherwise stretch the fill as well.
    frameVertex->SetVec2("healthBarScale", barScale);
    fillFragment->SetVec4("color", color);
    fillFragment->SetFloat("currentHP", fraction);
    vertexArray->BindVertexBuffer(*fillShape);
    // The outline's indices were bound last, so the triangle indices have to be bound again before
    // the quad is drawn.
    triangles->Bind();
    DrawQuad();
    EndStencilMask();

    triangles->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
