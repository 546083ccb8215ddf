// Frame-buffer objects and the depth-stencil renderbuffer of the bloom pass.
#include "engine/render/framebuffer.hpp"

#include <epoxy/gl.h>

namespace VOREN {

// glCreate makes the object at once, so textures can be attached without binding it first.
VNFramebuffer::VNFramebuffer() { glCreateFramebuffers(1, &id); }

VNFramebuffer::~VNFramebuffer() {
    if (id != 0) glDeleteFramebuffers(1, &id);
}

void VNFramebuffer::AttachColorTexture(const VNTexture& texture, int n) {
    // An n of 3 selects attachment 3, while 0 or 9 selects attachment 0 and replaces the image
    // already there.
    const GLenum attachment = GL_COLOR_ATTACHMENT0 + ((n >= 1 && n <= 8) ? n : 0);
    glNamedFramebufferTexture(id, attachment, texture.id, 0);
}

// Sets both the draw and read targets; the viewport stays as it was.
void VNFramebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, id); }

VNRenderbuffer::VNRenderbuffer(GLenum internalFormat, int width, int height) {
    glCreateRenderbuffers(1, &id);
    glNamedRenderbufferStorage(id, internalFormat, width, height);
}

VNRenderbuffer::~VNRenderbuffer() {
    if (id != 0) glDeleteRenderbuffers(1, &id);
}

} // namespace VOREN
