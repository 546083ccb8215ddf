// Base of every render batch. The renderer hands a batch each entity that
// lists it (AddInstance, one call per entity and frame, writing slot
// instanceCount), then asks it once to draw everything it was given (Render).
//
// A concrete batch:
//  - is made with std::make_shared of its own type and registered with
//    rendererSystem.AddRenderBatch; its registration position is the batch
//    index entities list in their VNRenderableComponent;
//  - owns its programs, buffers, texture array and vertex array (unique
//    pointers, made in its constructor); instance data goes into
//    VNMappedBuffers written directly in AddInstance;
//  - in Render: binds its vertex array and buffers, attaches its programs to
//    `pipeline` with VNShaderProgram::Use, sets uniforms with the Set*
//    operations, binds the camera block (BindCamera), draws, and binds vertex
//    array 0. It never calls glUseProgram; the renderer detaches the programs.
//  - sets instanceCapacity to the number of slots its buffers hold; the
//    renderer never hands it more entities than that in one frame.
// A batch fed directly instead of by entities (the text batch) raises
// instanceCount itself when it has something to draw.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/ecs/entity.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/vertex_array.hpp"

namespace VOREN {

class VNRenderingBatch {
public:
    std::unique_ptr<VNVertexArray> vertexArray;
    std::uint64_t instanceCount = 0; // AddInstance calls since the last draw
    std::uint64_t instanceCapacity = std::numeric_limits<std::uint64_t>::max();

    virtual void AddInstance(EntityID entity) = 0;
    virtual void Render(VNGLuint pipeline, const VNUniformBuffer& cameraBuffer) = 0;

protected:
    VNRenderingBatch() = default;
    // Batches are owned through shared pointers made for their own type,
    // which destroy the concrete class; deleting through this base is not
    // allowed, so the destructor is protected and not virtual.
    ~VNRenderingBatch() = default;
    VNRenderingBatch(const VNRenderingBatch&) = delete;
    VNRenderingBatch& operator=(const VNRenderingBatch&) = delete;

    // The camera's view-projection block at its binding point (0).
    static void BindCamera(const VNUniformBuffer& cameraBuffer);
    // A texture array at unit 0, where every "uTextureArray" sampler reads.
    static void BindTextureArray(const VNTexture2DArray& textures);
};

} // namespace VOREN
