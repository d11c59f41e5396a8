// An offscreen OpenGL ES 3 target for render tests and benchmarks: a hidden GLFW window gives
// the context (under Xvfb in CI), a framebuffer object gives a frame of any size to read back.
#pragma once
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/Gl.hpp"

namespace render_test {

class GlHarness {
public:
    GlHarness(int width, int height) : width_(width), height_(height) {
        if (!glfwInit()) throw std::runtime_error("no display (run under xvfb-run)");
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window_ = glfwCreateWindow(64, 64, "render test", nullptr, nullptr);
        if (!window_) throw std::runtime_error("no OpenGL ES 3 context");
        glfwMakeContextCurrent(window_);
        glfwSwapInterval(0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("framebuffer incomplete");
    }
    ~GlHarness() {
        glDeleteFramebuffers(1, &fbo_);
        glfwDestroyWindow(window_);
        glfwTerminate();
    }
    GlHarness(const GlHarness&) = delete;
    GlHarness& operator=(const GlHarness&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The last read, rows from the bottom up, four bytes (RGBA) a pixel.
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Reads the frame just drawn; pixel (x, y) with the origin at the bottom left. A frame drawn
    // smaller than the target is read from its bottom left corner alone.
    void read() { read(width_, height_); }
    void read(int width, int height) {
        readWidth_ = std::clamp(width, 1, width_);
        readHeight_ = std::clamp(height, 1, height_);
        pixels_.resize(static_cast<size_t>(readWidth_) * static_cast<size_t>(readHeight_) * 4);
        glFinish();
        glReadPixels(0, 0, readWidth_, readHeight_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    struct Rgb {
        int r, g, b;
        int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    };
    Rgb at(float x, float y) const {
        int ix = std::clamp(static_cast<int>(x), 0, readWidth_ - 1);
        int iy = std::clamp(static_cast<int>(y), 0, readHeight_ - 1);
        const unsigned char* p =
            &pixels_[(static_cast<size_t>(iy) * static_cast<size_t>(readWidth_) + static_cast<size_t>(ix)) * 4];
        return {p[0], p[1], p[2]};
    }
    static Rgb fromColor(float r, float g, float b) {
        return {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f),
                static_cast<int>(b * 255.0f + 0.5f)};
    }

private:
    GLFWwindow* window_ = nullptr;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_, height_;
    int readWidth_ = 1, readHeight_ = 1;
    std::vector<unsigned char> pixels_;
};

} // namespace render_test
