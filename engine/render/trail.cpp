// Trails: the one-call strip batch that draws them.
#include "engine/render/trail.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/ecs/physics.hpp"
#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/vertex_array.hpp"

namespace VOREN {

// Gathers the trails of all entities handed over in a frame into one vertex and one index buffer
// and draws them with a single triangle-strip call. AddInstance appends at two cursors, and Render
// draws up to them and sets them back to zero, so it must run once after each frame's additions.
VNTrailBatch::VNTrailBatch() {
    vertexProgram = LoadShaderProgram(GL_VERTEX_SHADER, "resources/Shaders/trail_vs.glsl");
    fragmentProgram = LoadShaderProgram(GL_FRAGMENT_SHADER, "resources/Shaders/trail_fs.glsl");
    vertexArray = std::make_unique<VNVertexArray>();
    vertexArray->Bind();
    vertexArray->AddLayout({{0, 2}, {0, 4}}, 0);
    VNVertexArray::Unbind();
    vertices = CreateMappedVertexBuffer(0, kMaxVertices * sizeof(Vertex), kMaxVertices);
    indices = CreateMappedElementBuffer(kMaxIndices);
}

void VNTrailBatch::AddInstance(EntityID entity) {
    // Without both buffers nothing is written, the cursors stay at 0 and Render returns at once.
    if (!vertices || !indices) return;
    auto* vertexOut = vertices.As<Vertex>();
    auto* indexOut = indices.As<std::uint32_t>();
    if (const auto* trail = GetComponent<VNTrailComponent>(entity)) {
        for (const VNTrailPoint& point : trail->points) {
            // Two vertices and two indices per point, one index kept for the restart.
            if (vertexCursor + 2 > kMaxVertices || indexCursor + 3 > kMaxIndices) break;
            // Three points written into empty buffers give vertices 0 to 5 and indices 0 to 5; the
            // restart index takes slot 6, and the next trail begins with vertex 6 in slot 7.
            for (const vec2 edge : {point.drawA, point.drawB}) {
                vertexOut[vertexCursor] = Vertex{edge, point.color};
                indexOut[indexCursor++] = vertexCursor++;
            }
        }
    }
    // Ends this strip, so that the next entity's first triangle is not joined to this trail.
    if (indexCursor < kMaxIndices) indexOut[indexCursor++] = kRestartIndex;
}

void VNTrailBatch::Render(GLuint pipeline, const VNUniformBuffer& cameraBuffer) {
    if (indexCursor == 0) return;
    if (vertexProgram->Linked() && fragmentProgram->Linked()) {
        vertexArray->Bind();
        vertexProgram->Use(pipeline);
        fragmentProgram->Use(pipeline);
        BindCamera(cameraBuffer);
        vertexArray->BindVertexBuffer(*vertices.buffer);
        // Restart is context state and is switched off again after the draw, so that other indexed
        // draws are not affected.
        glEnable(GL_PRIMITIVE_RESTART);
        glPrimitiveRestartIndex(kRestartIndex);
        indices.buffer->Bind();
        glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(std::min(indices.buffer->indexCount, indexCursor)),
                       GL_UNSIGNED_INT, nullptr);
        indices.buffer->Unbind();
        glDisable(GL_PRIMITIVE_RESTART);
        VNVertexArray::Unbind();
    }
    // Reset even when a program did not link and nothing was drawn; otherwise the trails would
    // pile up until the buffers were full.
    vertexCursor = 0;
    indexCursor = 0;
}

} // namespace VOREN
