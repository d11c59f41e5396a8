// A passed gate vanishes: nothing changes until she is past its plane by the margin, then its
// meshes shrink away within the set time and are switched off; its collider stays as it was.
#include <gtest/gtest.h>

#include "platform/BoxCollider.hpp"
#include "platform/MeshRenderer.hpp"
#include "support/TestWorld.hpp"
#include "track/PassedVanish.hpp"

TEST(PassedVanish, ShrinksAwayOnlyOnceSheIsPastAndLeavesTheColliderAlone) {
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[
        {"name":"Her","id":"her"},
        {"name":"Gate","position":[0,0,10],"components":[
            {"class":"BoxCollider","size":[2,2.4,0.4]},{"class":"PassedVanish","runner":"her","vanishSeconds":0.1}],
         "children":[{"name":"Bar","position":[0,2.6,0],"scale":[2,0.2,0.2],
                      "components":[{"class":"MeshRenderer","mesh":"cube"}]}]}]})"))
        << (w.errors.empty() ? "" : w.errors[0]);
    eng::Transform& her = w.find("Her")->transform();
    eng::GameObject* bar = w.find("Bar");
    auto* mesh = bar->getComponent<eng::MeshRenderer>();
    auto* box = w.find("Gate")->getComponent<eng::BoxCollider>();

    her.setPosition({0, 0, 10.3f}); // inside the margin: not past yet
    w.frames(30);
    EXPECT_EQ(bar->transform().localScale(), eng::Vec3(2, 0.2f, 0.2f));
    EXPECT_TRUE(mesh->enabled());

    her.setPosition({0, 0, 10.6f});
    w.frames(3);
    EXPECT_LT(bar->transform().localScale().x, 2.0f);
    EXPECT_GT(bar->transform().localScale().x, 0.0f);
    EXPECT_TRUE(mesh->enabled());
    w.frames(4); // 0.1 s is six frames
    EXPECT_FALSE(mesh->enabled());
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(box->size, eng::Vec3(2, 2.4f, 0.4f));

    her.setPosition({0, 0, 0}); // she cannot go back, but if she did nothing would return
    w.frames(10);
    EXPECT_FALSE(mesh->enabled());
}
