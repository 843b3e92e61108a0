// platform/render/gl.h — OpenGL 3.3 core entry points (linked straight from Mesa's libGL; no loader) and
// the few helpers the renderer shares: shader programs and their uniforms.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <string>

namespace gb {

class Log;

// Compiles and links a program; on failure logs the compiler's message and returns 0.
GLuint buildProgram(Log& log, const char* name, const char* vertexSrc, const char* fragmentSrc);

}  // namespace gb
