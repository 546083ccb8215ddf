// The binding helpers every render batch shares.
#include "engine/render/rendering_batch.hpp"

#include <epoxy/gl.h>

namespace VOREN {

void VNRenderingBatch::BindCamera(const VNUniformBuffer& cameraBuffer) {
    glBindBufferBase(GL_UNIFORM_BUFFER, cameraBuffer.bindingPoint, cameraBuffer.id);
}

void VNRenderingBatch::BindTextureArray(const VNTexture2DArray& textures) { glBindTextureUnit(0, textures.id); }

} // namespace VOREN
