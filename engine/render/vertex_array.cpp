// Vertex arrays from attribute layouts, and the shared unit quad.
#include "engine/render/vertex_array.hpp"

#include <epoxy/gl.h>

namespace VOREN {

// Builds vertex arrays whose attribute formats are kept apart from the buffers that feed them.
// AddLayout describes the next binding point and records its stride; BindVertexBuffer later
// attaches a buffer there and looks that stride up. Both act on the vertex array currently bound,
// so Bind has to come first. The quad functions at the end make a layout, vertices and indices
// that belong together.
VNVertexArray::VNVertexArray() { glCreateVertexArrays(1, &id); }

void VNVertexArray::Bind() const { glBindVertexArray(id); }
void VNVertexArray::Unbind() { glBindVertexArray(0); }

VNVertexArray::~VNVertexArray() {
    if (id != 0) glDeleteVertexArrays(1, &id);
}

void VNVertexArray::AddLayout(const std::vector<VNVertexAttribute>& layout, GLuint divisor) {
    const std::uint8_t binding = nextBinding++;
    std::uint32_t stride = 0;
    // Components are 4-byte floats: the quad's 3, 3, 4 and 2 give a stride of 48, with offsets 0,
    // 12, 24 and 40.
    for (const VNVertexAttribute& a : layout) stride += a.componentCount * 4u;

    GLuint offset = 0;
    for (const VNVertexAttribute& a : layout) {
        glEnableVertexAttribArray(nextLocation);
        glVertexAttribFormat(nextLocation, a.componentCount, GL_FLOAT, a.normalized ? GL_TRUE : GL_FALSE, offset);
        glVertexAttribBinding(nextLocation, binding);
        offset += a.componentCount * 4u;
        ++nextLocation;
    }
    glVertexBindingDivisor(binding, divisor);
    bindings.push_back({binding, static_cast<std::uint16_t>(stride)});
}

void VNVertexArray::BindVertexBuffer(const VNVertexBuffer& buffer) const {
    // Stays 0 for a binding index no layout declared; here GL takes 0 as no advance between
    // elements, not as tightly packed.
    GLsizei stride = 0;
    for (const VNVertexBinding& b : bindings)
        if (b.bindingIndex == buffer.bindingIndex) stride = b.stride;
    glBindVertexBuffer(buffer.bindingIndex, buffer.id, 0, stride);
}

std::unique_ptr<VNVertexArray> CreateQuadVertexArray() {
    auto vertexArray = std::make_unique<VNVertexArray>();
    vertexArray->Bind();
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 4}, {0, 2}}, 0);
    return vertexArray;
}

std::unique_ptr<VNVertexBuffer> CreateQuadVertexBuffer(float s) {
    const vec3 normal(0, 0, 1);
    const vec4 white(1, 1, 1, 1);
    const VNQuadVertex vertices[4] = {
        {{-0.5f, 0.5f, 0.0f}, normal, white, {0.0f, s}},
        {{-0.5f, -0.5f, 0.0f}, normal, white, {0.0f, 0.0f}},
        {{0.5f, -0.5f, 0.0f}, normal, white, {s, 0.0f}},
        {{0.5f, 0.5f, 0.0f}, normal, white, {s, s}},
    };
    return std::make_unique<VNVertexBuffer>(0, 4, vertices, sizeof vertices, kStaticBufferFlags);
}

std::unique_ptr<VNElementBuffer> CreateQuadElementBuffer() {
    // Two counter-clockwise triangles sharing the diagonal between corners 1 and 3.
    const std::uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
    return std::make_unique<VNElementBuffer>(6, indices, sizeof indices, kStaticBufferFlags);
}

} // namespace VOREN
