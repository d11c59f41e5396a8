// makeDisappear: the first renderer goes off at start, the object stays active, and the
// switch and a missing renderer leave everything alone.
#include <gtest/gtest.h>

#include "motion/MotionScene.hpp"
#include "motion/makeDisappear.hpp"
#include "platform/MeshRenderer.hpp"
#include "support/TestWorld.hpp"

using namespace motion_test;
using testing_support::TestWorld;

// Each case loads its own scene with two renderers and one makeDisappear, so nothing carries over
// between cases. With the switch on, the cube's renderer must end up off; with it off, the cube
// must stay on. The sphere's renderer must stay on in both cases, which shows that the change
// stops at the first one.
TEST(makeDisappear, SwitchesTheFirstRendererOffAtStart) {
    struct Case {
        bool makeInvisible;
        bool firstOn;
    };
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makeInvisible);
        TestWorld tw;
        json comps =
            json::array({component("MeshRenderer", {{"mesh", "cube"}}), component("MeshRenderer", {{"mesh", "sphere"}}),
                         component("makeDisappear", {{"makeInvisible", c.makeInvisible}})});
        ASSERT_TRUE(tw.load(scene(json::array({object("marker", {}, comps)})))) << tw.errors.front();
        tw.frames(2);
        auto& parts = tw.at("marker")->components();
        std::vector<eng::MeshRenderer*> meshes;
        for (auto& p : parts)
            if (auto* m = dynamic_cast<eng::MeshRenderer*>(p.get())) meshes.push_back(m);
        // The count is asserted before indexing, since a missing renderer would make meshes[1]
        // read past the end.
        ASSERT_EQ(meshes.size(), 2u);
        EXPECT_EQ(meshes[0]->enabled(), c.firstOn);
        EXPECT_TRUE(meshes[1]->enabled());
        EXPECT_TRUE(tw.at("marker")->activeInHierarchy());
    }
}

// The component is loaded without any fields, so it runs on its defaults. Both checks matter: a
// missing renderer must neither deactivate the object nor log an error.
TEST(makeDisappear, ObjectWithoutRendererIsLeftAlone) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(scene(json::array({object("marker", {}, json::array({component("makeDisappear")}))}))));
    tw.frames(2);
    EXPECT_TRUE(tw.at("marker")->activeInHierarchy());
    EXPECT_TRUE(tw.errors.empty());
}
