/*
 * Turns a pair of shader sources into a linked program, logging the driver's message when a stage
 * fails. Every failure path deletes the GL objects made so far and returns 0, so the caller owns
 * something only when the result is not 0.
 */
#include "platform/render/gl.h"

#include <vector>

#include "platform/engine/log.h"

namespace gb {

static GLuint compile(Log& log, const char* name, GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // Zero-filled and at least two bytes long, so the text stays a valid string even if the
        // driver reports no log.
        std::vector<char> text(static_cast<size_t>(n > 0 ? n : 1) + 1, '\0');
        glGetShaderInfoLog(s, n, nullptr, text.data());
        log.f("render: %s %s shader does not compile: %s", name,
              kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint buildProgram(Log& log, const char* name, const char* vs, const char* fs) {
    GLuint v = compile(log, name, GL_VERTEX_SHADER, vs);
    GLuint f = compile(log, name, GL_FRAGMENT_SHADER, fs);
    // Both stages are compiled before this test, so one run logs the errors of both; the one that
    // succeeded must still be freed.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(p, sizeof text - 1, nullptr, text);
        log.f("render: %s program does not link: %s", name, text);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace gb
