// OpenGL ES 3.0 entry points: the same calls run on desktop Mesa (EGL) and as WebGL2.
#pragma once
#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace render {

// The float precision fragment shaders run at. Half floats ("mediump") are what a phone's GPU
// runs fastest, but a software renderer may emulate them at several times the cost of full
// floats: there fragment shaders ask for full floats.
enum class FloatPrecision { Medium, High };
FloatPrecision fragmentPrecisionFor(std::string_view glRenderer);
// The precision for the current context's renderer.
FloatPrecision currentFragmentPrecision();

// A program on its way: compiled and linked, its status not asked for yet.
struct PendingProgram {
    GLuint program = 0;
    GLuint vertex = 0;
    GLuint fragment = 0;
};

// Starts compiling and linking a program from "#version 300 es" sources whose fragment shader
// declares "precision mediump float;" (raised to highp for FloatPrecision::High). Asking for a
// status waits for the driver, so start every program first and finish them after: the driver
// then builds them side by side (a browser's GPU process does so on threads of its own).
PendingProgram startProgram(const char* vertexSource, const char* fragmentSource,
                            FloatPrecision precision = FloatPrecision::Medium);
// Waits for the program; throws std::runtime_error with the driver's log on failure.
GLuint finishProgram(const PendingProgram& pending, const char* label);
// Both at once, for a single program.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* label,
                    FloatPrecision precision = FloatPrecision::Medium);

} // namespace render
