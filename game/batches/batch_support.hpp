// Pieces every game batch shares: loading its programs from the shader
// folder, the unit quad's own buffers, the one-command indirect buffer, and
// reading an entity's model matrix and sprite layer into instance slots.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ecs/entity.hpp"
#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/vertex_array.hpp"

namespace DY {

// Instance slots of the batches that draw many entities: one per entity a
// component pool can hold.
inline constexpr std::uint32_t kManyInstanceSlots = 5000;

// "resources/Shaders/" + file, built as a program of the given stage.
std::unique_ptr<VOREN::VNShaderProgram> LoadBatchProgram(GLenum stage, const std::string& file);

// The unit quad's vertex and element buffers, owned by one batch.
struct DYQuadBuffers {
    std::unique_ptr<VOREN::VNVertexBuffer> vertices;
    std::unique_ptr<VOREN::VNElementBuffer> elements;
    DYQuadBuffers();
};

// One indexed indirect command over the quad's six indices, created as
// (6, 1, 0, 0, 0); AddInstance writes its instance count.
VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer> CreateQuadIndirectBuffer();
inline VOREN::VNDrawElementsIndirectCommand& QuadCommand(const VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer>& b) {
    return *b.As<VOREN::VNDrawElementsIndirectCommand>();
}

// The entity transform's model matrix; an entity without a transform gets
// an all-zero matrix, which draws nothing.
VOREN::mat3 EntityModelMatrix(VOREN::EntityID entity);
// Copies EntityModelMatrix into slot `slot` of a buffer of 9-float slots.
void WriteModelMatrix(const VOREN::VNMappedBuffer<VOREN::VNVertexBuffer>& buffer, std::size_t slot,
                      VOREN::EntityID entity);
// textureIndex of the entity's sprite, 0 without one.
float EntitySpriteLayer(VOREN::EntityID entity);

// 20% of the gap between what is shown and the target closes each frame;
// within 0.01 the shown value becomes the target exactly.
inline float EaseTowardTarget(float shown, float target) {
    const float next = target + 0.8f * (shown - target);
    return (next - target < 0.01f && target - next < 0.01f) ? target : next;
}

// Binds the batch's texture array at unit 0, where every "uTextureArray"
// reads; a batch whose pictures failed to load binds none, so it never shows
// another batch's pictures.
void BindBatchTextures(const VOREN::VNTexture2DArray* textures);

} // namespace DY
