#pragma once
// The GL API: through epoxy's loader on the desktop; a browser's WebGL 2 is OpenGL ES 3.0, linked in.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng {
// WebGL 2 leaves out texture swizzles (GL_TEXTURE_SWIZZLE_*), and refuses a multisampled blit to
// the window's framebuffer.
#ifdef __EMSCRIPTEN__
inline constexpr bool kGlTextureSwizzle = false, kGlMultisampledCopyToWindow = false;
#else
inline constexpr bool kGlTextureSwizzle = true, kGlMultisampledCopyToWindow = true;
#endif
}  // namespace eng
