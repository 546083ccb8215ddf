// Frame-buffer objects and the depth-stencil renderbuffer of the bloom pass.
#pragma once

#include <epoxy/gl.h>

#include "engine/render/texture.hpp"

namespace VOREN {

class VNFramebuffer {
public:
    GLuint id = 0;

    VNFramebuffer() { glCreateFramebuffers(1, &id); }
    ~VNFramebuffer() {
        if (id != 0) glDeleteFramebuffers(1, &id);
    }
    VNFramebuffer(const VNFramebuffer&) = delete;
    VNFramebuffer& operator=(const VNFramebuffer&) = delete;

    // Attaches level 0 of `texture` at colour attachment n for n 1..8, at
    // attachment 0 for any other n.
    void AttachColorTexture(const VNTexture& texture, int n) {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + ((n >= 1 && n <= 8) ? n : 0);
        glNamedFramebufferTexture(id, attachment, texture.id, 0);
    }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, id); }
};

class VNRenderbuffer {
public:
    GLuint id = 0;

    VNRenderbuffer(GLenum internalFormat, int width, int height) {
        glCreateRenderbuffers(1, &id);
        glNamedRenderbufferStorage(id, internalFormat, width, height);
    }
    ~VNRenderbuffer() {
        if (id != 0) glDeleteRenderbuffers(1, &id);
    }
    VNRenderbuffer(const VNRenderbuffer&) = delete;
    VNRenderbuffer& operator=(const VNRenderbuffer&) = delete;
};

} // namespace VOREN
