/*
 * Owns a framebuffer with one colour and one depth renderbuffer. Create builds all three, Bind and
 * Unbind switch drawing between them and the window, and ReadPixels copies the colour out. Destroy
 * has to be called while the GL context is current, because the destructor only warns and frees
 * nothing.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/Gl.h"

#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"

namespace zr {

RenderTarget::~RenderTarget() {
    if (framebuffer_) LogWarning("render target destroyed without Destroy; GPU objects leaked");
}

bool RenderTarget::Create(glm::ivec2 size) {
    // Frees the previous buffers first, so Create can be called again to change the size.
    Destroy();
    if (size.x <= 0 || size.y <= 0) return false;
    size_ = size;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Back to the window before the status is judged, so both outcomes leave the same binding.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("render target {}x{} is incomplete ({:#x})", size.x, size.y, status);
        Destroy();
        return false;
    }
    return true;
}

void RenderTarget::Destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero marks a name as not held, which makes a second Destroy harmless and keeps the
    // destructor quiet.
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTarget::Unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    if (!framebuffer_) return false;
    Bind();
    const bool ok = GlRenderer::ReadPixels(size_, rgba);
    // Leaves the window bound, whatever framebuffer was bound before the call.
    Unbind();
    return ok;
}

}  // namespace zr
