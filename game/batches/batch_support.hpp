// Pieces every game batch shares: loading its programs from the shader
// folder, the unit quad's own buffers, the instanced quad's vertex array and
// per-instance buffers, the one-command indirect buffer and its draw, and
// reading an entity's model matrix and sprite layer into instance slots.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/entity.hpp"
#include "engine/math/math.hpp"
#include "engine/render/buffer.hpp"
#include "engine/render/gl_types.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/vertex_array.hpp"
#include "game/batches/pictures_made.hpp"

namespace DY {

// Instance slots of the batches that draw many entities: one per entity a
// component pool can hold.
inline constexpr std::uint32_t kManyInstanceSlots = 5000;

// "resources/Shaders/" + file, built as a program of the given stage.
std::unique_ptr<VOREN::VNShaderProgram> LoadBatchProgram(VOREN::VNGLenum stage, const std::string& file);

// The unit quad's vertex and element buffers, owned by one batch.
struct DYQuadBuffers {
    std::unique_ptr<VOREN::VNVertexBuffer> vertices;
    std::unique_ptr<VOREN::VNElementBuffer> elements;
    DYQuadBuffers();
};

// The quad's vertex array (binding 0, locations 0-3), then the model matrix
// per instance at binding 1 (locations 4-6), then one float attribute per
// instance of each width in `perInstanceWidths` at bindings 2, 3, ...
// (locations 7, 8, ...). Left unbound.
std::unique_ptr<VOREN::VNVertexArray> CreateInstancedQuadVertexArray(
    std::initializer_list<std::uint8_t> perInstanceWidths);
// A mapped per-instance buffer at `binding` of `slots` slots of `floatsPerSlot` floats.
VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> CreateInstanceBuffer(std::uint8_t binding, std::uint32_t slots,
                                                                  std::uint32_t floatsPerSlot);
// The model matrices' buffer: binding 1, nine floats a slot (see WriteModelMatrix).
inline VOREN::VNMappedBuffer<VOREN::VNVertexBuffer> CreateModelMatrixBuffer(std::uint32_t slots) {
    return CreateInstanceBuffer(1, slots, 9);
}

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

// A batch's texture array and the pictures it is made of. Made WhenShown it
// holds no texture until Show, and Hide gives it back: the pictures are
// decoded again at the next Show, and no decoded copy is kept.
class DYBatchPictures {
public:
    DYBatchPictures(std::vector<std::string> paths, DYPicturesMade made);
    void Show();
    void Hide();
    // Whether the batch draws: shown, even where a picture failed to load
    // (it then binds no texture, as BindBatchTextures says).
    bool Shown() const { return shown; }
    const VOREN::VNTexture2DArray* Textures() const { return textures.get(); }

private:
    std::vector<std::string> paths;
    std::unique_ptr<VOREN::VNTexture2DArray> textures;
    bool shown = false;
};

// Binds the batch's texture array at unit 0, where every "uTextureArray"
// reads; a batch whose pictures failed to load binds none, so it never shows
// another batch's pictures.
void BindBatchTextures(const VOREN::VNTexture2DArray* textures);

// Attaches a batch's program pair to `pipeline`, its fragment program reading
// the batch's texture array ("uTextureArray", unit 0).
void UseBatchPrograms(VOREN::VNGLuint pipeline, VOREN::VNShaderProgram& vertex, VOREN::VNShaderProgram& fragment,
                      const VOREN::VNTexture2DArray* textures);

// Binds the vertex array with the quad and `instanceBuffers` at their
// bindings, draws the indirect buffer's commands over the quad's indices, and
// leaves the vertex array unbound.
void DrawQuadInstancesIndirect(const VOREN::VNVertexArray& vertexArray, const DYQuadBuffers& quad,
                               std::initializer_list<const VOREN::VNVertexBuffer*> instanceBuffers,
                               const VOREN::VNMappedBuffer<VOREN::VNIndirectBuffer>& indirect);

} // namespace DY
