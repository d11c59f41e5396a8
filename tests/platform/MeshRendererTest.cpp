// Renderer-side components: mesh names are checked at load, the enabled flag hides a
// renderer, and a particle effect records each play for the renderer.
#include "platform/MeshRenderer.hpp"
#include "platform/ParticleEffect.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace {

using testing_support::TestWorld;

TEST(MeshRenderer, LoadsMeshAndColourAndRejectsUnknownMeshes) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(
        R"({"objects":[{"name":"Saw","components":[{"class":"MeshRenderer","mesh":"cylinder","color":[1,0,0,1]}]},
                                       {"name":"Box","components":[{"class":"MeshRenderer"}]}]})"));
    auto* saw = tw.find("Saw")->getComponent<eng::MeshRenderer>();
    EXPECT_EQ(saw->mesh, "cylinder");
    EXPECT_EQ(saw->color, eng::Vec4(1, 0, 0, 1));
    // Box names neither a mesh nor a colour, so it shows the defaults: a white cube.
    auto* box = tw.find("Box")->getComponent<eng::MeshRenderer>();
    EXPECT_EQ(box->mesh, "cube");
    EXPECT_EQ(box->color, eng::Vec4(1.0f));
    EXPECT_FALSE(tw.load(R"({"objects":[{"name":"X","components":[{"class":"MeshRenderer","mesh":"teapot"}]}]})"));
    // Stops the test here if nothing was recorded, since the next line indexes the first error.
    ASSERT_EQ(tw.errors.size(), 1u);
    EXPECT_NE(tw.errors[0].find("teapot"), std::string::npos);
}

TEST(MeshRenderer, EnabledFlagAndActivityDecideVisibility) {
    TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[{"name":"A","components":[{"class":"MeshRenderer","mesh":"sphere"}]}]})"));
    auto* obj = tw.find("A");
    eng::Renderer* r = obj->getComponent<eng::Renderer>(); // reached through the base, as game code does
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->visible());
    r->setEnabled(false);
    EXPECT_FALSE(r->visible());
    // The renderer is switched on again first, so that the inactive object is the only reason left
    // for it to be hidden.
    r->setEnabled(true);
    obj->setActive(false);
    EXPECT_FALSE(r->visible());
}

TEST(ParticleEffect, PlayRecordsEachBurstAtTheScaledTime) {
    TestWorld tw;
    ASSERT_TRUE(
        tw.load(R"({"objects":[{"name":"Fx","components":[{"class":"ParticleEffect","count":30,"duration":0.5}]}]})"));
    auto* fx = tw.find("Fx")->getComponent<eng::ParticleEffect>();
    EXPECT_EQ(fx->count, 30);
    EXPECT_EQ(fx->playCount(), 0u);
    EXPECT_FALSE(fx->isPlaying());
    tw.world.time().timeScale = 0.5f;
    // Four frames of 0.1 at half speed advance scaled time by 0.2, the value lastPlayTime must
    // report; unscaled time would give 0.4.
    tw.frames(4, 0.1f);
    fx->play();
    // A second play at the same moment counts separately and is not merged with the first.
    fx->play();
    EXPECT_EQ(fx->playCount(), 2u);
    EXPECT_NEAR(fx->lastPlayTime(), 0.2, 1e-6);
    EXPECT_TRUE(fx->isPlaying());
    // Ten more frames add 0.5 scaled seconds, one full duration, so the burst begun at 0.2 is over
    // at about 0.7.
    tw.frames(10, 0.1f);
    EXPECT_FALSE(fx->isPlaying());
}

} // namespace
