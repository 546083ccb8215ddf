// Immutable-storage GPU buffers and their persistent mappings.
#include "engine/render/buffer.hpp"

#include <epoxy/gl.h>

namespace VOREN {

// The storage size is fixed for the buffer's life, and the flags given here limit how it can be
// mapped later. Null data leaves the contents undefined until something writes them.
VNBuffer::VNBuffer(const void* data, GLsizeiptr size_, GLbitfield flags) : size(size_) {
    glCreateBuffers(1, &id);
    glNamedBufferStorage(id, size, data, flags);
}

VNBuffer::VNBuffer(const void* data, GLsizeiptr size, GLbitfield flagA, GLbitfield flagB, GLbitfield flagC)
    : VNBuffer(data, size, flagA | flagB | flagC) {}

VNBuffer::~VNBuffer() {
    // Deleting a buffer also ends its persistent mapping.
    if (id != 0) glDeleteBuffers(1, &id);
}

// GL accepts persistent and coherent access only if the storage was created with the same bits, so
// the buffer must have been built with kStreamBufferFlags. On failure, such as a second call while
// the buffer is still mapped, GL returns null.
void* MapWholeBuffer(const VNBuffer& buffer) {
    return glMapNamedBufferRange(buffer.id, 0, buffer.size, kStreamBufferFlags);
}

void VNElementBuffer::Bind() const { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id); }
void VNElementBuffer::Unbind() const { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0); }
void VNIndirectBuffer::Bind() const { glBindBuffer(GL_DRAW_INDIRECT_BUFFER, id); }
void VNIndirectBuffer::Unbind() const { glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0); }
void VNShaderStorageBuffer::Bind() const { glBindBuffer(GL_SHADER_STORAGE_BUFFER, id); }
void VNShaderStorageBuffer::Unbind() const { glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0); }
// Attaches the buffer to the indexed slot that shader blocks read; Bind alone sets just the
// general target and leaves that slot unchanged.
void VNShaderStorageBuffer::BindBase() const { glBindBufferBase(GL_SHADER_STORAGE_BUFFER, bindingPoint, id); }
void VNUniformBuffer::Bind() const { glBindBuffer(GL_UNIFORM_BUFFER, id); }
void VNUniformBuffer::Unbind() const { glBindBuffer(GL_UNIFORM_BUFFER, 0); }
void VNUniformBuffer::BindBase() const { glBindBufferBase(GL_UNIFORM_BUFFER, bindingPoint, id); }

} // namespace VOREN
