#include "app/desktop/WindowSamples.hpp"

#include <GLFW/glfw3.h>

#include <string>

#include "app/desktop/Multisampling.hpp"
#include "render/Gl.hpp"

namespace app {

void contextHints() {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
}

// The renderer is only known once a context exists, and the samples must be chosen before the
// window is made: a hidden 1x1 window asks.
int probeDefaultSamples() {
    float scale = 1.0f, unused = 1.0f;
    if (GLFWmonitor* m = glfwGetPrimaryMonitor()) glfwGetMonitorContentScale(m, &unused, &scale);
    contextHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    std::string renderer;
    if (GLFWwindow* probe = glfwCreateWindow(1, 1, "probe", nullptr, nullptr)) {
        glfwMakeContextCurrent(probe);
        if (auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) renderer = r;
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(probe);
    }
    glfwDefaultWindowHints();
    return defaultSamples(renderer, scale);
}

} // namespace app
