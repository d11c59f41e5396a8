// Shader compilation with readable errors.
#include "render/Gl.hpp"

#include <stdexcept>
#include <vector>

namespace render {

static GLuint compile(GLenum kind, const char* source, const char* label) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string(label) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log.data());
    }
    return s;
}

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* label) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        glDeleteProgram(p);
        throw std::runtime_error(std::string(label) + " program: " + log.data());
    }
    return p;
}

} // namespace render
