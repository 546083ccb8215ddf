// The GL-free names of gl_types.hpp against GL's own.
#include "engine/render/gl_types.hpp"

#include <epoxy/gl.h>

#include <type_traits>

#include "engine/render/buffer.hpp"

namespace VOREN {

// Compile-time checks with nothing to run: the build stops if a GL-free alias is not GL's own
// type, or if a buffer flag constant differs from the GL bits it stands for.
static_assert(std::is_same_v<VNGLuint, GLuint>);
static_assert(std::is_same_v<VNGLint, GLint>);
static_assert(std::is_same_v<VNGLenum, GLenum>);
static_assert(std::is_same_v<VNGLbitfield, GLbitfield>);
static_assert(std::is_same_v<VNGLsizeiptr, GLsizeiptr>);
static_assert(std::is_same_v<VNGLsync, GLsync>);

static_assert(kStaticBufferFlags == GL_MAP_READ_BIT);
static_assert(kStreamBufferFlags == (GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT));

} // namespace VOREN
