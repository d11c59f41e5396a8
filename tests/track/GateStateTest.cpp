// The track markers as scene files write them: enumeration values by name or by number.
#include <gtest/gtest.h>

#include <string>

#include "support/TestWorld.hpp"
#include "track/GateState.hpp"
#include "track/SawTypeCont.hpp"

// A uses names, B uses numbers and C leaves both fields out, which shows the defaults.
TEST(GateState, LoadsItemAndSlotByNameOrNumber) {
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[
        {"name":"A","components":[{"class":"GateState","type":"c2Shorts","sawType":"skirt"}]},
        {"name":"B","components":[{"class":"GateState","type":7,"sawType":2}]},
        {"name":"C","components":[{"class":"GateState"}]}]})"))
        << (w.errors.empty() ? "" : w.errors[0]);
    auto* a = w.at("A")->getComponent<GateState>();
    EXPECT_EQ(a->type, DressType::c2Shorts);
    // Scene files may hold the number, so the position of a value in the enumeration is part of
    // the file format. Inserting a value before c2Shorts would change what existing numbers mean.
    EXPECT_EQ(static_cast<int>(a->type), 6);
    EXPECT_EQ(a->sawType, SawType::skirt);
    auto* b = w.at("B")->getComponent<GateState>();
    EXPECT_EQ(b->type, DressType::c2Shose);
    EXPECT_EQ(b->sawType, SawType::shose);
    auto* c = w.at("C")->getComponent<GateState>();
    EXPECT_EQ(c->type, DressType::c1Dress);
    EXPECT_EQ(c->sawType, SawType::dress);
}

// Covers an unknown name, a number that is too high and a negative one; each must fail the load
// and not fall back to the default.
TEST(GateState, ItemOutsideTheEnumerationRejectsTheScene) {
    // The first value keeps its quotes inside the raw string, so it reaches the loader as JSON
    // text, while the other two arrive as numbers.
    for (const char* value : {R"("c2Skirt")", "12", "-1"}) {
        SCOPED_TRACE(value);
        testing_support::TestWorld w;
        EXPECT_FALSE(w.load(std::string(R"({"objects":[{"name":"A","components":[{"class":"GateState","type":)") +
                            value + "}]}]}"));
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find("GateState.type"), std::string::npos) << w.errors[0];
    }
}

// The key is spelled obstacleype in scene files, so it must match the field exactly. B omits it
// and gets wall.
TEST(SawTypeCont, LoadsWallOrSaw) {
    testing_support::TestWorld w;
    ASSERT_TRUE(w.load(R"({"objects":[
        {"name":"A","components":[{"class":"SawTypeCont","obstacleype":"saw"}]},
        {"name":"B","components":[{"class":"SawTypeCont"}]}]})"))
        << (w.errors.empty() ? "" : w.errors[0]);
    EXPECT_EQ(w.at("A")->getComponent<SawTypeCont>()->obstacleype, ObstacleType::saw);
    EXPECT_EQ(w.at("B")->getComponent<SawTypeCont>()->obstacleype, ObstacleType::wall);
}
