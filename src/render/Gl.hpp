// OpenGL ES 3.0 entry points: the same calls run on desktop Mesa (EGL) and as WebGL2.
#pragma once
#include <GLES3/gl3.h>

#include <string>

namespace render {

// Compiles and links a program from "#version 300 es" sources; throws std::runtime_error
// with the driver's log on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* label);

} // namespace render
