// Frame-buffer objects and the depth-stencil renderbuffer of the bloom pass.
#pragma once

#include "engine/render/gl_types.hpp"
#include "engine/render/texture.hpp"

namespace VOREN {

class VNFramebuffer {
public:
    VNGLuint id = 0;

    VNFramebuffer();
    ~VNFramebuffer();
    VNFramebuffer(const VNFramebuffer&) = delete;
    VNFramebuffer& operator=(const VNFramebuffer&) = delete;

    // Attaches level 0 of `texture` at colour attachment n for n 1..8, at
    // attachment 0 for any other n.
    void AttachColorTexture(const VNTexture& texture, int n);
    void Bind() const;
};

class VNRenderbuffer {
public:
    VNGLuint id = 0;

    VNRenderbuffer(VNGLenum internalFormat, int width, int height);
    ~VNRenderbuffer();
    VNRenderbuffer(const VNRenderbuffer&) = delete;
    VNRenderbuffer& operator=(const VNRenderbuffer&) = delete;
};

} // namespace VOREN
