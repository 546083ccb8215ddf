// Shared pieces of the game's batches.
#include "game/batches/batch_support.hpp"

#include <epoxy/gl.h>

#include <cstring>
#include <utility>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/draw_state.hpp"
#include "engine/render/render_components.hpp"

using namespace VOREN;

namespace DY {

std::unique_ptr<VNShaderProgram> LoadBatchProgram(GLenum stage, const std::string& file) {
    return LoadShaderProgram(stage, "resources/Shaders/" + file);
}

DYQuadBuffers::DYQuadBuffers() : vertices(CreateQuadVertexBuffer(1.0f)), elements(CreateQuadElementBuffer()) {}

// Each AddLayout call takes the next binding, so the order here must match the binding numbers
// given to CreateInstanceBuffer. A list of {2} gives one two-float attribute at binding 2,
// location 7.
std::unique_ptr<VNVertexArray> CreateInstancedQuadVertexArray(std::initializer_list<std::uint8_t> perInstanceWidths) {
    std::unique_ptr<VNVertexArray> vertexArray = CreateQuadVertexArray();
    // A mat3 attribute takes three locations, one vec3 per column; the trailing 1 advances it once
    // per instance instead of once per vertex.
    vertexArray->AddLayout({{0, 3}, {0, 3}, {0, 3}}, 1);
    for (std::uint8_t width : perInstanceWidths) vertexArray->AddLayout({{0, width}}, 1);
    VNVertexArray::Unbind();
    return vertexArray;
}

VNMappedBuffer<VNVertexBuffer> CreateInstanceBuffer(std::uint8_t binding, std::uint32_t slots,
                                                    std::uint32_t floatsPerSlot) {
    // Four bytes per float: 5000 slots of 9 floats take 180000 bytes. The cast comes first so the
    // product is computed in the wider type.
    return CreateMappedVertexBuffer(binding, static_cast<GLsizeiptr>(slots) * floatsPerSlot * 4, slots);
}

VNMappedBuffer<VNIndirectBuffer> CreateQuadIndirectBuffer() {
    VNDrawElementsIndirectCommand command;
    command.count = 6;
    // Only a starting value; a batch overwrites it through QuadCommand as entities are added.
    command.instanceCount = 1;
    return CreateMappedIndirectBuffer(1, &command);
}

mat3 EntityModelMatrix(EntityID entity) {
    if (const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity))
        return transform->modelMatrix;
    // With every column zero all four corners land on one point, so the quad covers no area while
    // its instance slot is still filled.
    mat3 zero;
    zero[0] = zero[1] = zero[2] = vec3(0.0f);
    return zero;
}

// The offset counts floats, not bytes: slot 2 starts at float 18. The caller keeps the slot within
// the buffer, since nothing is checked here.
void WriteModelMatrix(const VNMappedBuffer<VNVertexBuffer>& buffer, std::size_t slot, EntityID entity) {
    const mat3 model = EntityModelMatrix(entity);
    std::memcpy(buffer.As<float>() + slot * 9, model.data(), 9 * sizeof(float));
}

float EntitySpriteLayer(EntityID entity) {
    const VNSpriteComponent* sprite = GetComponent<VNSpriteComponent>(entity);
    return sprite ? sprite->textureIndex : 0.0f;
}

DYBatchPictures::DYBatchPictures(std::vector<std::string> paths_, DYPicturesMade made) : paths(std::move(paths_)) {
    if (made == DYPicturesMade::AtOnce) {
        textures = LoadTextureArray(paths);
        shown = true;
    }
}

void DYBatchPictures::Show() {
    if (shown) return;
    // Set before loading, so a failed load still counts as shown and is not tried again until Hide
    // has been called.
    shown = true;
    textures = LoadTextureArray(paths);
    // Made between scene loads: the decoded copies would otherwise wait in
    // the image cache for the next one.
    ReleaseImages(paths);
}

// The paths stay, so a later Show can load the array again, also for a batch made AtOnce.
void DYBatchPictures::Hide() {
    textures.reset();
    shown = false;
}

void BindBatchTextures(const VNTexture2DArray* textures) { BindTextureArrayUnit(textures); }

void UseBatchPrograms(GLuint pipeline, VNShaderProgram& vertex, VNShaderProgram& fragment,
                      const VNTexture2DArray* textures) {
    fragment.SetInt("uTextureArray", 0);
    BindBatchTextures(textures);
    vertex.Use(pipeline);
    fragment.Use(pipeline);
}

void DrawQuadInstancesIndirect(const VNVertexArray& vertexArray, const DYQuadBuffers& quad,
                               std::initializer_list<const VNVertexBuffer*> instanceBuffers,
                               const VNMappedBuffer<VNIndirectBuffer>& indirect) {
    // The vertex array comes first because GL records vertex and element buffer bindings in
    // whichever one is bound.
    vertexArray.Bind();
    vertexArray.BindVertexBuffer(*quad.vertices);
    for (const VNVertexBuffer* buffer : instanceBuffers) vertexArray.BindVertexBuffer(*buffer);
    quad.elements->Bind();
    indirect.buffer->Bind();
    // The argument counts commands, one for a buffer from CreateQuadIndirectBuffer; how many quads
    // appear comes from instanceCount inside the command.
    DrawQuadsIndirect(indirect.buffer->commandCount);
    indirect.buffer->Unbind();
    quad.elements->Unbind();
    VNVertexArray::Unbind();
}

} // namespace DY
