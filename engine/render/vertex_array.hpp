// Vertex arrays built from compact float attribute layouts, and the shared
// unit quad (vertex array, vertex buffer, element buffer) every sprite and
// particle is drawn with.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"

namespace VOREN {

// One float attribute of `componentCount` (1..4) floats.
struct VNVertexAttribute {
    std::uint8_t normalized = 0;
    std::uint8_t componentCount = 0;
};

struct VNVertexBinding {
    std::uint8_t bindingIndex = 0;
    std::uint16_t stride = 0; // bytes
};

class VNVertexArray {
public:
    VNGLuint id = 0;
    std::uint8_t nextLocation = 0;
    std::uint8_t nextBinding = 0;
    std::vector<VNVertexBinding> bindings; // in binding-index order

    VNVertexArray();
    virtual ~VNVertexArray();
    VNVertexArray(const VNVertexArray&) = delete;
    VNVertexArray& operator=(const VNVertexArray&) = delete;

    // Declares the next binding point: its attributes take the next free
    // locations in order, tightly packed; divisor 0 per vertex, 1 per
    // instance. The vertex array must be bound.
    virtual void AddLayout(const std::vector<VNVertexAttribute>& layout, VNGLuint divisor);

    void Bind() const;
    static void Unbind();
    // glBindVertexBuffer at the buffer's binding index with that binding's stride.
    void BindVertexBuffer(const VNVertexBuffer& buffer) const;
};

// Vertex of the unit quad: locations 0..3 on binding 0.
struct VNQuadVertex {
    vec3 position;
    vec3 normal;
    vec4 color;
    vec2 texCoord;
};
static_assert(sizeof(VNQuadVertex) == 48);

// The quad's vertex array with its layout at binding 0, left bound so that
// per-instance layouts (bindings 1, 2, ... from location 4) can follow.
std::unique_ptr<VNVertexArray> CreateQuadVertexArray();
// The four corners at +-0.5 with texture coordinates 0..extent.
std::unique_ptr<VNVertexBuffer> CreateQuadVertexBuffer(float extent);
// Indices 0, 1, 3, 1, 2, 3.
std::unique_ptr<VNElementBuffer> CreateQuadElementBuffer();

} // namespace VOREN
