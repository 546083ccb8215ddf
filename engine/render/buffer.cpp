// Immutable-storage GPU buffers and their persistent mappings.
#include "engine/render/buffer.hpp"

namespace VOREN {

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

void* MapWholeBuffer(const VNBuffer& buffer) {
    return glMapNamedBufferRange(buffer.id, 0, buffer.size, kStreamBufferFlags);
}

} // namespace VOREN
