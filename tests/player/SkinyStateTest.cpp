// Outfit items following the slots: the first step's sorting, the list one step behind,
// removal of the first entry only, rejoining after being put on again, and the scene contract.
#include <gtest/gtest.h>

#include "player/OutfitScene.hpp"
#include "player/SkinyState.hpp"

using namespace outfit_test;

namespace {

json& playerOutfit(json& scene) { return scene["objects"][2]["components"][0]; }
json& holderItem(json& scene, std::size_t child) { return scene["objects"][2]["children"][0]["children"][child]; }

} // namespace

TEST(SkinyState, FirstStepShowsSlottedItemsAndHidesTheRest) {
    json scene = outfitScene();
    playerOutfit(scene)["dress"] = "c1Dress";
    holderItem(scene, 1)["active"] = true;  // c1Dress, worn from the start
    holderItem(scene, 10)["active"] = true; // c3Hair, in no slot
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(scene.dump())) << (w.errors.empty() ? "" : w.errors[0]);
    w.steps(1);

    auto* c1Dress = w.at("Player/Outfit/c1Dress");
    auto* c3Hair = w.at("Player/Outfit/c3Hair");
    auto* baseHair = w.at("Player/Outfit/baseHair");
    auto* baseDress = w.at("Player/Outfit/baseDress");
    auto& outfit = *PlayerDressController::Instance;
    ASSERT_EQ(outfit.activeDress.size(), 1u) << "defaults are not removable, so only c1Dress joins";
    EXPECT_EQ(outfit.activeDress[0].get(), c1Dress);
    EXPECT_TRUE(c1Dress->activeSelf());
    EXPECT_TRUE(c1Dress->getComponent<SkinyState>()->setActive);
    EXPECT_TRUE(c1Dress->getComponent<SkinyState>()->oneTime);
    EXPECT_FALSE(c3Hair->activeSelf());
    EXPECT_FALSE(c3Hair->getComponent<SkinyState>()->setActive);
    EXPECT_TRUE(baseHair->activeSelf());
    EXPECT_TRUE(baseHair->getComponent<SkinyState>()->setActive);
    EXPECT_FALSE(baseDress->activeSelf()) << "the dress default is in no slot";

    // Worn and listed: later steps add nothing.
    w.steps(3);
    EXPECT_EQ(outfit.activeDress.size(), 1u);
}

TEST(SkinyState, ItemInNoSlotRemovesOnlyItsFirstEntry) {
    json scene = outfitScene();
    playerOutfit(scene)["activeDress"] = {"c2Hair", "c1Dress", "c2Hair"};
    holderItem(scene, 6)["active"] = true; // c2Hair, listed but in no slot
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(scene.dump())) << (w.errors.empty() ? "" : w.errors[0]);
    w.steps(1);
    auto& worn = PlayerDressController::Instance->activeDress;
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0]->name(), "c1Dress");
    EXPECT_EQ(worn[1]->name(), "c2Hair");
    EXPECT_FALSE(w.at("Player/Outfit/c2Hair")->activeSelf());
    // c1Dress is inactive and in no slot: an inactive item gets no steps, so its entry stays.
    w.steps(2);
    EXPECT_EQ(worn.size(), 2u);
}

TEST(SkinyState, ItemPutOnAgainRejoinsTheList) {
    OutfitWorld w(json::array(
        {gate("GateA", "c1Dress", 100.0f), gate("GateB", "c2Dress", 105.0f), gate("GateC", "c1Dress", 110.0f)}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    auto& state = *w.item(DressType::c1Dress).getComponent<SkinyState>();
    w.touch("GateA");
    w.steps(1);
    EXPECT_TRUE(state.oneTime);
    w.touch("GateB");
    w.steps(1);
    EXPECT_FALSE(state.oneTime);
    EXPECT_FALSE(state.setActive);
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c2Dress"});
    w.touch("GateC");
    w.steps(1);
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c1Dress"});
    EXPECT_TRUE(state.oneTime);
    EXPECT_FALSE(w.item(DressType::c2Dress).activeSelf());
}

TEST(SkinyState, SceneWithoutAnOutfitControllerIsRejected) {
    testing_support::TestWorld w;
    EXPECT_FALSE(w.load(R"({"objects":[{"name":"Loose","components":[{"class":"SkinyState","type":"hair"}]}]})"));
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].find("needs a PlayerDressController"), std::string::npos) << w.errors[0];
}
