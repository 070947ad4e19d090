#pragma once
// The OpenGL entry points: libepoxy's loader on the desktop (OpenGL 3.3 core), the browser's
// WebGL2 (OpenGL ES 3.0) on the web. GlContextVersion() is the context's major * 10 + minor;
// kGlNeededVersion the least the renderer runs on.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace zr {

#ifdef __EMSCRIPTEN__
inline constexpr int kGlNeededVersion = 30;
inline int GlContextVersion() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
}
#else
inline constexpr int kGlNeededVersion = 33;
inline int GlContextVersion() {
    return epoxy_gl_version();
}
#endif

}  // namespace zr
