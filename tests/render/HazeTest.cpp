// The haze reaches far scenery at either float precision: half floats (a phone's mediump) hold
// the lit shader's distances up to the far plane.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/GlHarness.hpp"
#include "render/MeshBatch.hpp"

namespace {

using render::FloatPrecision;
using render_test::GlHarness;

// A red wall filling the view at a distance, drawn by a fresh batch; the colour at the centre.
GlHarness::Rgb wallAt(GlHarness& gl, FloatPrecision precision, float distance) {
    render::MeshBatch batch;
    batch.init(precision);
    glViewport(0, 0, gl.width(), gl.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch.begin();
    float d = distance, s = distance; // half the wall's size: beyond the view's edges
    glm::vec4 red(1, 0, 0, 1);
    batch.triangle({-s, -s, d}, {s, -s, d}, {s, s, d}, red);
    batch.triangle({-s, -s, d}, {s, s, d}, {-s, s, d}, red);
    glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 1000.0f) *
        glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    batch.flush(viewProj, glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f)), glm::vec3(0));
    gl.read();
    return gl.at(float(gl.width()) / 2, float(gl.height()) / 2);
}

TEST(RenderHaze, FarSceneryIsHazedAtHalfAndFullFloats) {
    GlHarness gl(32, 32);
    struct Case {
        float distance;
        bool hazed;
    };
    for (Case c : {Case{20, false}, Case{300, true}, Case{900, true}}) {
        GlHarness::Rgb half = wallAt(gl, FloatPrecision::Medium, c.distance);
        GlHarness::Rgb full = wallAt(gl, FloatPrecision::High, c.distance);
        EXPECT_LT(half.distance(full), 12) << "at " << c.distance;
        // The haze is a pale blue: green rises from the red wall's none.
        EXPECT_EQ(half.g > 110, c.hazed) << "half floats at " << c.distance << ": green " << half.g;
        EXPECT_EQ(full.g > 110, c.hazed) << "full floats at " << c.distance << ": green " << full.g;
    }
}

} // namespace
