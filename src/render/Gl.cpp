// Shader compilation with readable errors.
#include "render/Gl.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "render/SoftwareRenderer.hpp"

namespace render {

namespace {

GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// A shader's or a program's info log: the two have the same pair of queries.
template <void (*lengthOf)(GLuint, GLenum, GLint*), void (*textOf)(GLuint, GLsizei, GLsizei*, GLchar*)>
std::string infoLog(GLuint id) {
    GLint len = 0;
    lengthOf(id, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    textOf(id, len, nullptr, log.data());
    return log.data();
}

std::string shaderLog(GLuint s) { return infoLog<glGetShaderiv, glGetShaderInfoLog>(s); }
std::string programLog(GLuint p) { return infoLog<glGetProgramiv, glGetProgramInfoLog>(p); }

} // namespace

FloatPrecision fragmentPrecisionFor(std::string_view glRenderer) {
    return isSoftwareRenderer(glRenderer) ? FloatPrecision::High : FloatPrecision::Medium;
}

FloatPrecision currentFragmentPrecision() {
#ifdef __EMSCRIPTEN__
    // WebGL names no renderer, and a browser's software fallback (SwiftShader) runs mediump at
    // full floats anyway.
    return FloatPrecision::Medium;
#else
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return fragmentPrecisionFor(renderer ? renderer : "");
#endif
}

PendingProgram startProgram(const char* vertexSource, const char* fragmentSource, FloatPrecision precision) {
    std::string fragment = fragmentSource;
    if (precision == FloatPrecision::High) {
        constexpr std::string_view medium = "precision mediump float;";
        if (auto at = fragment.find(medium); at != std::string::npos)
            fragment.replace(at, medium.size(), "precision highp float;");
    }
    PendingProgram p;
    p.vertex = compile(GL_VERTEX_SHADER, vertexSource);
    p.fragment = compile(GL_FRAGMENT_SHADER, fragment.c_str());
    p.program = glCreateProgram();
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    glLinkProgram(p.program);
    return p;
}

GLuint finishProgram(const PendingProgram& pending, const char* label) {
    GLint ok = 0;
    glGetProgramiv(pending.program, GL_LINK_STATUS, &ok);
    std::string error;
    if (!ok) {
        // A shader that did not compile says why better than the link that failed with it.
        for (GLuint s : {pending.vertex, pending.fragment}) {
            GLint compiled = 0;
            glGetShaderiv(s, GL_COMPILE_STATUS, &compiled);
            if (!compiled && error.empty())
                error =
                    std::string(label) + (s == pending.vertex ? " vertex" : " fragment") + " shader: " + shaderLog(s);
        }
        if (error.empty()) error = std::string(label) + " program: " + programLog(pending.program);
    }
    glDeleteShader(pending.vertex); // attached, they live on with the program
    glDeleteShader(pending.fragment);
    if (!ok) {
        glDeleteProgram(pending.program);
        throw std::runtime_error(error);
    }
    return pending.program;
}

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* label, FloatPrecision precision) {
    return finishProgram(startProgram(vertexSource, fragmentSource, precision), label);
}

} // namespace render
