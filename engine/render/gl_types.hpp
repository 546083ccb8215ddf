// The GL types the render layer's interfaces carry, named without GL's own
// header: the game's scenes hold batches, textures and buffers, and must not
// see a GL declaration. The sources that call GL include <epoxy/gl.h>, where
// these are the very same types (gl_types.cpp checks that).
#pragma once

#include <cstddef>
#include <cstdint>

// GL's fence objects are pointers to this incomplete struct; naming the same
// tag keeps a fence the same type on both sides of the header.
struct __GLsync; // NOLINT(bugprone-reserved-identifier)

namespace VOREN {

using VNGLuint = std::uint32_t;      // object names
using VNGLint = std::int32_t;        // uniform locations
using VNGLenum = std::uint32_t;      // stages, formats, pixel types
using VNGLbitfield = std::uint32_t;  // storage and mapping flags
using VNGLsizeiptr = std::ptrdiff_t; // buffer sizes in bytes
using VNGLsync = struct ::__GLsync*; // fences

} // namespace VOREN
