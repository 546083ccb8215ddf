// Immutable-storage GPU buffers and the persistently mapped buffers that carry
// all per-frame data. Each buffer is owned by exactly one object and deleted
// with it; a mapped buffer stays mapped for its whole life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/gl_types.hpp"

namespace VOREN {

// Storage flags of buffers written once at creation (the unit quad).
inline constexpr VNGLbitfield kStaticBufferFlags = 0x0001; // GL_MAP_READ_BIT
// Storage and mapping flags of streamed buffers (0xC2).
inline constexpr VNGLbitfield kStreamBufferFlags =
    0x00C2; // GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT

class VNBuffer {
public:
    VNGLuint id = 0;
    VNGLsizeiptr size = 0; // bytes of storage

    VNBuffer(const void* data, VNGLsizeiptr size, VNGLbitfield flags);
    VNBuffer(const void* data, VNGLsizeiptr size, VNGLbitfield flagA, VNGLbitfield flagB, VNGLbitfield flagC);
    virtual ~VNBuffer();
    virtual void Bind() const {}
    virtual void Unbind() const {}

    VNBuffer(const VNBuffer&) = delete;
    VNBuffer& operator=(const VNBuffer&) = delete;
};

// Vertex buffers are attached to a vertex array's binding point at draw time,
// so Bind does nothing.
class VNVertexBuffer : public VNBuffer {
public:
    std::uint8_t bindingIndex = 0;
    std::uint64_t count = 0; // vertices, or instance slots of a per-instance buffer

    VNVertexBuffer(std::uint8_t bindingIndex, std::uint64_t count, const void* data, VNGLsizeiptr size,
                   VNGLbitfield flags)
        : VNBuffer(data, size, flags), bindingIndex(bindingIndex), count(count) {}
};

class VNElementBuffer : public VNBuffer {
public:
    std::uint32_t indexCount = 0; // 32-bit unsigned indices

    VNElementBuffer(std::uint32_t indexCount, const void* data, VNGLsizeiptr size, VNGLbitfield flags)
        : VNBuffer(data, size, flags), indexCount(indexCount) {}
    void Bind() const override;
    void Unbind() const override;
};

// One indexed indirect draw command as GL reads it (20 bytes).
struct VNDrawElementsIndirectCommand {
    std::uint32_t count = 0;
    std::uint32_t instanceCount = 0;
    std::uint32_t firstIndex = 0;
    std::int32_t baseVertex = 0;
    std::uint32_t baseInstance = 0;
};
static_assert(sizeof(VNDrawElementsIndirectCommand) == 20);

class VNIndirectBuffer : public VNBuffer {
public:
    std::uint64_t commandCount = 0;

    VNIndirectBuffer(std::uint64_t commandCount, const void* data, VNGLsizeiptr size, VNGLbitfield flags)
        : VNBuffer(data, size, flags), commandCount(commandCount) {}
    void Bind() const override;
    void Unbind() const override;
};

class VNShaderStorageBuffer : public VNBuffer {
public:
    std::uint32_t bindingPoint = 0;

    VNShaderStorageBuffer(std::uint32_t bindingPoint, const void* data, VNGLsizeiptr size, VNGLbitfield flags)
        : VNBuffer(data, size, flags), bindingPoint(bindingPoint) {}
    void Bind() const override;
    void Unbind() const override;
    void BindBase() const;
};

class VNUniformBuffer : public VNBuffer {
public:
    std::uint32_t bindingPoint = 0;

    VNUniformBuffer(std::uint32_t bindingPoint, const void* data, VNGLsizeiptr size, VNGLbitfield flags)
        : VNBuffer(data, size, flags), bindingPoint(bindingPoint) {}
    void Bind() const override;
    void Unbind() const override;
    void BindBase() const;
};

// Maps the whole buffer once for persistent, coherent writing.
void* MapWholeBuffer(const VNBuffer& buffer);

// A streamed buffer and the write pointer of its one persistent mapping. The
// pointer is valid until the buffer is destroyed; the CPU writes it directly
// each frame, after the renderer's frame fence has been waited on.
template <class B>
struct VNMappedBuffer {
    void* ptr = nullptr;
    std::unique_ptr<B> buffer;

    template <class T>
    T* As() const {
        return static_cast<T*>(ptr);
    }
    std::size_t Bytes() const { return buffer ? static_cast<std::size_t>(buffer->size) : 0; }
    explicit operator bool() const { return ptr != nullptr; }
};

template <class B>
VNMappedBuffer<B> MakeMapped(std::unique_ptr<B> buffer) {
    VNMappedBuffer<B> mapped;
    mapped.ptr = MapWholeBuffer(*buffer);
    mapped.buffer = std::move(buffer);
    return mapped;
}

// Per-instance (or streamed per-vertex) data at `bindingIndex` of a vertex
// array, `instanceSlots` slots in `size` bytes.
inline VNMappedBuffer<VNVertexBuffer> CreateMappedVertexBuffer(std::uint8_t bindingIndex, VNGLsizeiptr size,
                                                               std::uint64_t instanceSlots,
                                                               const void* data = nullptr) {
    return MakeMapped(std::make_unique<VNVertexBuffer>(bindingIndex, instanceSlots, data, size, kStreamBufferFlags));
}

inline VNMappedBuffer<VNElementBuffer> CreateMappedElementBuffer(std::uint32_t indexCount, const void* data = nullptr) {
    return MakeMapped(std::make_unique<VNElementBuffer>(indexCount, data, static_cast<VNGLsizeiptr>(indexCount) * 4,
                                                        kStreamBufferFlags));
}

inline VNMappedBuffer<VNUniformBuffer> CreateMappedUniformBuffer(VNGLsizeiptr size, std::uint32_t bindingPoint,
                                                                 const void* data = nullptr) {
    return MakeMapped(std::make_unique<VNUniformBuffer>(bindingPoint, data, size, kStreamBufferFlags));
}

inline VNMappedBuffer<VNShaderStorageBuffer> CreateMappedStorageBuffer(VNGLsizeiptr size, std::uint32_t bindingPoint,
                                                                       const void* data = nullptr) {
    return MakeMapped(std::make_unique<VNShaderStorageBuffer>(bindingPoint, data, size, kStreamBufferFlags));
}

// `commandCount` indexed indirect commands; `data` may give their first values.
inline VNMappedBuffer<VNIndirectBuffer> CreateMappedIndirectBuffer(
    std::uint64_t commandCount, const VNDrawElementsIndirectCommand* data = nullptr) {
    return MakeMapped(std::make_unique<VNIndirectBuffer>(
        commandCount, data, static_cast<VNGLsizeiptr>(commandCount * sizeof(VNDrawElementsIndirectCommand)),
        kStreamBufferFlags));
}

} // namespace VOREN
