// Programs started together and finished after: each links on its own, and a broken one says
// which shader failed and why, however many others are on their way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "render/GlHarness.hpp"

namespace {

using render_test::GlHarness;

// Compiles and links small shader programs in a real offscreen context, through the two-step path
// of startProgram and then finishProgram. Both tests start two programs before finishing either,
// so that results and errors could be mixed up if they were shared. Success is a program id, and
// failure is a runtime_error whose text begins with the label and the failing stage.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
out vec3 vColor;
void main() {
    vColor = aPos;
    gl_Position = vec4(aPos, 1.0);
}
)";
// The #version line must come first in GLSL ES 3.00, so the raw string opens directly with it.
// vColor has to match the vertex shader's output, or the link fails.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

TEST(ProgramBuild, ProgramsStartedTogetherEachLink) {
    // The harness makes the context current, which has to happen before any GL call.
    GlHarness gl(8, 8);
    render::PendingProgram a = render::startProgram(kVertex, kFragment);
    render::PendingProgram b = render::startProgram(kVertex, kFragment);
    GLuint first = render::finishProgram(a, "first");
    GLuint second = render::finishProgram(b, "second");
    EXPECT_NE(first, second);
    for (GLuint p : {first, second}) {
        GLint linked = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        glDeleteProgram(p);
    }
}

TEST(ProgramBuild, ABrokenProgramNamesItsLabelAndTheShaderThatFailed) {
    GlHarness gl(8, 8);
    const char* badFragment = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nope; }\n";
    const char* unmatched = "#version 300 es\nprecision mediump float;\nin vec2 vOther;\nout vec4 c;\n"
                            "void main() { c = vec4(vOther, 0.0, 1.0); }\n";
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* says;
    } cases[] = {
        {"#version 300 es\nvoid main() { gl_Position = nope; }\n", kFragment, "broken vertex shader: "},
        {kVertex, badFragment, "broken fragment shader: "},
        {kVertex, unmatched, "broken program: "}, // each compiles; the link finds no vOther
    };
    for (const Case& c : cases) {
        render::PendingProgram good = render::startProgram(kVertex, kFragment);
        // The broken program is started second but finished first, while the good one is still
        // pending.
        render::PendingProgram bad = render::startProgram(c.vertex, c.fragment);
        std::string error;
        try {
            render::finishProgram(bad, "broken");
        } catch (const std::runtime_error& e) { error = e.what(); }
        // rfind from position 0 matches only at the very start. If nothing was thrown, error stays
        // empty and this fails too.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.says).size()) << "with the driver's log";
        EXPECT_NE(render::finishProgram(good, "good"), 0u) << "the other program is not harmed";
    }
}

} // namespace
