// Shared pieces of the game's batches.
#include "game/batches/batch_support.hpp"

#include <cstring>

#include "engine/ecs/registry.hpp"
#include "engine/ecs/transform.hpp"
#include "engine/render/render_components.hpp"

using namespace VOREN;

namespace DY {

std::unique_ptr<VNShaderProgram> LoadBatchProgram(GLenum stage, const std::string& file) {
    return LoadShaderProgram(stage, "resources/Shaders/" + file);
}

DYQuadBuffers::DYQuadBuffers() : vertices(CreateQuadVertexBuffer(1.0f)), elements(CreateQuadElementBuffer()) {}

VNMappedBuffer<VNIndirectBuffer> CreateQuadIndirectBuffer() {
    VNDrawElementsIndirectCommand command;
    command.count = 6;
    command.instanceCount = 1;
    return CreateMappedIndirectBuffer(1, &command);
}

mat3 EntityModelMatrix(EntityID entity) {
    if (const VNTransformComponent* transform = GetComponent<VNTransformComponent>(entity))
        return transform->modelMatrix;
    mat3 zero;
    zero[0] = zero[1] = zero[2] = vec3(0.0f);
    return zero;
}

void WriteModelMatrix(const VNMappedBuffer<VNVertexBuffer>& buffer, std::size_t slot, EntityID entity) {
    const mat3 model = EntityModelMatrix(entity);
    std::memcpy(buffer.As<float>() + slot * 9, model.data(), 9 * sizeof(float));
}

float EntitySpriteLayer(EntityID entity) {
    const VNSpriteComponent* sprite = GetComponent<VNSpriteComponent>(entity);
    return sprite ? sprite->textureIndex : 0.0f;
}

void BindBatchTextures(const VNTexture2DArray* textures) { glBindTextureUnit(0, textures ? textures->id : 0); }

} // namespace DY
