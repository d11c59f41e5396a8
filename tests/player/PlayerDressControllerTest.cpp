// Outfit gates and obstacle hits on the player: slots, the worn list, wall parts, slow motion,
// death, the per-step log and the outfit's scene contract.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/ParticleEffect.hpp"
#include "player/AnimationManager.hpp"
#include "player/OutfitScene.hpp"
#include "player/PlayerManager.hpp"
#include "player/SkinyState.hpp"
#include "track/GateState.hpp"

using namespace outfit_test;

namespace {

// Maps a slot text to the object now in that slot. Any text other than the first three falls
// through to the skirt, so callers must pass one of the four slot names.
eng::GameObject* slotObject(PlayerDressController& c, std::string_view slot) {
    if (slot == "dress") return c.dress.get();
    if (slot == "hair") return c.hair.get();
    if (slot == "shose") return c.shose.get();
    return c.skirt.get();
}

// Turns a slot text into the suffix that base() expects, for example "hair" into "Hair" for the
// object "baseHair". The arithmetic needs a non-empty string that starts with a lower-case ASCII
// letter.
std::string capitalised(std::string s) {
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::uint64_t effectPlays(OutfitWorld& w) {
    return w.at("Player/GateEffect")->getComponent<eng::ParticleEffect>()->playCount();
}

// A level with one gate per listed item (named "Gate<item>") and a saw and a wall.
json gatesAndObstacles(std::initializer_list<DressType> items) {
    json extra = json::array({obstacle("Saw", "saw", 200.0f), obstacle("Wall", "wall", 210.0f)});
    float z = 100.0f;
    // z grows before it is used, so the first gate stands at 105 and a fourth at 120, short of the
    // saw at 200. Nothing here overlaps the player, which leaves touch() as the only source of
    // contacts.
    for (DressType v : items) extra.push_back(gate("Gate" + dressTypeName(v), dressTypeName(v), z += 5.0f));
    return extra;
}

} // namespace

TEST(PlayerDressController, EveryGatePutsItsHolderItemIntoItsSlot) {
    struct Case {
        DressType type;
        const char* slot;
    };
    const Case cases[] = {
        {DressType::c1Dress, "dress"},  {DressType::c1Hair, "hair"},   {DressType::c1Shose, "shose"},
        {DressType::c1Skirt, "skirt"},  {DressType::c2Dress, "dress"}, {DressType::c2Hair, "hair"},
        {DressType::c2Shorts, "skirt"}, {DressType::c2Shose, "shose"}, {DressType::c3Dress, "dress"},
        {DressType::c3Hair, "hair"},    {DressType::c3Shose, "shose"}, {DressType::c3Skirt, "skirt"},
    };
    for (const auto& c : cases) {
        const std::string name = dressTypeName(c.type);
        SCOPED_TRACE(name);
        OutfitWorld w(json::array({gate("Gate", name, 100.0f)}));
        ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
        eng::GameObject& before = w.base(capitalised(c.slot));

        w.touch("Gate");
        // Child 0 of the holder is unused, so the item for value v is child v + 1, and value 11 is
        // child 12. The name check that follows ties the order of the children to the order of the
        // enumeration.
        eng::GameObject& item = w.holderChild(static_cast<std::size_t>(c.type) + 1);
        EXPECT_EQ(item.name(), name);
        EXPECT_TRUE(item.activeSelf());
        EXPECT_EQ(slotObject(w.outfit(), c.slot), &item);
        EXPECT_TRUE(w.logged("gate contac to" + name));
        // The sign is the gate's child 1 and the frame its child 0; passing the gate hides only
        // the sign.
        EXPECT_FALSE(w.at("Gate/Sign")->activeSelf());
        EXPECT_TRUE(w.at("Gate/Frame")->activeSelf());
        EXPECT_EQ(effectPlays(w), 1u);
        EXPECT_TRUE(AnimationManager::Instance->spin);
        // The list and the replaced default follow one fixed step later.
        EXPECT_TRUE(w.outfit().activeDress.empty());
        // Until the next fixed step the new item and the default it replaces are both active.
        EXPECT_TRUE(before.activeSelf());
        w.steps(1);
        EXPECT_EQ(w.wornNames(), std::vector<std::string>{name});
        EXPECT_FALSE(before.activeSelf());
    }
}

TEST(PlayerDressController, GateValueOutsideTheEnumerationChangesNoItem) {
    // Scene files refuse such a value; code can still write one.
    OutfitWorld w(json::array({gate("Gate", "c1Dress", 100.0f)}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // Valid values run from 0 to 11, so 12 is the first one past the end. It is written after
    // loading, straight into the component.
    w.at("Gate")->getComponent<GateState>()->type = static_cast<DressType>(12);
    w.touch("Gate");
    w.steps(1);
    // With no name for the value, the log shows its number. The effect, the hidden sign and the
    // spin still happen; only the choice of an item is skipped.
    EXPECT_TRUE(w.logged("gate contac to12"));
    EXPECT_EQ(effectPlays(w), 1u);
    EXPECT_FALSE(w.at("Gate/Sign")->activeSelf());
    EXPECT_TRUE(AnimationManager::Instance->spin);
    EXPECT_EQ(w.outfit().dress.get(), &w.base("Dress"));
    EXPECT_EQ(w.outfit().hair.get(), &w.base("Hair"));
    EXPECT_EQ(w.outfit().shose.get(), &w.base("Shose"));
    EXPECT_EQ(w.outfit().skirt.get(), &w.base("Skirt"));
    for (int v = 0; v < kDressTypeCount; ++v) EXPECT_FALSE(w.item(static_cast<DressType>(v)).activeSelf());
    EXPECT_TRUE(w.outfit().activeDress.empty());
}

TEST(PlayerDressController, GateForTheWornItemAddsNoSecondEntry) {
    OutfitWorld w(json::array({gate("GateA", "c1Dress", 100.0f), gate("GateB", "c1Dress", 105.0f)}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.touch("GateA");
    w.steps(1);
    // The first gate already set this flag, so it is cleared by hand to let the last check prove
    // that the second gate sets it again.
    AnimationManager::Instance->spin = false;
    w.touch("GateB");
    w.steps(2);
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c1Dress"});
    EXPECT_TRUE(w.item(DressType::c1Dress).activeSelf());
    EXPECT_EQ(effectPlays(w), 2u);
    EXPECT_FALSE(w.at("GateB/Sign")->activeSelf());
    EXPECT_TRUE(AnimationManager::Instance->spin);
}

TEST(PlayerDressController, GateReplacingTheDressSwapsTheListOneStepLater) {
    OutfitWorld w(gatesAndObstacles({DressType::c1Dress, DressType::c3Dress}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.touch("Gatec1Dress");
    w.steps(1);
    w.touch("Gatec3Dress");
    // Between the contact and the next step the slot already holds the new dress, while the list
    // and the old object still show the previous one.
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c1Dress"});
    EXPECT_TRUE(w.item(DressType::c1Dress).activeSelf());
    w.steps(1);
    EXPECT_FALSE(w.item(DressType::c1Dress).activeSelf());
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c3Dress"});
    EXPECT_EQ(w.outfit().dress.get(), &w.item(DressType::c3Dress));
}

TEST(PlayerDressController, HitWithOneRemovableItemStripsIt) {
    OutfitWorld w(gatesAndObstacles({DressType::c2Shorts}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.touch("Gatec2Shorts");
    w.steps(1);
    w.touch("Saw");
    // With one entry in the list, 0 is the only index that can be drawn, so this test needs no
    // seed.
    EXPECT_EQ(w.outfit().directionChoice, 0);
    EXPECT_TRUE(w.logged("-----0"));
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 0.2f);
    // Unlike a gate's swap, a hit restores the default and shortens the list during the contact
    // itself; only hiding the stripped item waits for a step.
    EXPECT_EQ(w.outfit().skirt.get(), &w.base("Skirt"));
    EXPECT_TRUE(w.base("Skirt").activeSelf());
    EXPECT_TRUE(w.outfit().activeDress.empty());
    // The stripped item hides itself at its next step.
    EXPECT_TRUE(w.item(DressType::c2Shorts).activeSelf());
    w.steps(1);
    EXPECT_FALSE(w.item(DressType::c2Shorts).activeSelf());
    EXPECT_TRUE(w.outfit().activeDress.empty());
    EXPECT_FALSE(PlayerManager::Instance->death);
}

TEST(PlayerDressController, HitWithNothingRemovableKills) {
    OutfitWorld w(gatesAndObstacles({}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // Loading already ran one fixed step, which logs lines of its own. Clearing them lets the next
    // check compare the whole log with the single line from the hit.
    w.world.log().clearLines();
    w.touch("Saw");
    EXPECT_EQ(w.lines(), std::vector<std::string>{"-----0"});
    EXPECT_EQ(w.outfit().directionChoice, 0);
    EXPECT_TRUE(PlayerManager::Instance->death);
    EXPECT_TRUE(AnimationManager::Instance->death);
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 0.2f);
    // The defaults are not in the worn list, so a fatal hit leaves them in their slots.
    EXPECT_EQ(w.outfit().dress.get(), &w.base("Dress"));
    EXPECT_EQ(w.outfit().skirt.get(), &w.base("Skirt"));
}

TEST(PlayerDressController, WallHitSwapsItsPartsThenStrips) {
    OutfitWorld w(gatesAndObstacles({DressType::c1Hair}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.touch("Gatec1Hair");
    w.steps(1);
    w.touch("Wall");
    // Whole is the wall's child 0 and starts active, Broken is child 1 and starts inactive; the
    // hit swaps the two and then strips the hair as a saw would.
    EXPECT_FALSE(w.at("Wall/Whole")->activeSelf());
    EXPECT_TRUE(w.at("Wall/Broken")->activeSelf());
    EXPECT_EQ(w.outfit().hair.get(), &w.base("Hair"));
    EXPECT_TRUE(w.outfit().activeDress.empty());
}

TEST(PlayerDressController, HitStripsTheEntryAtTheDrawnIndex) {
    // One item for each slot, so no gate replaces another's item and all four end up in the worn
    // list.
    const DressType worn[] = {DressType::c1Dress, DressType::c2Hair, DressType::c3Shose, DressType::c2Shorts};
    std::set<int> drawn;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        OutfitWorld w(gatesAndObstacles({worn[0], worn[1], worn[2], worn[3]}));
        ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
        w.world.setSeed(seed);
        for (DressType v : worn) w.touch("Gate" + dressTypeName(v));
        w.steps(1);
        // The order is read back from the controller, so the test does not depend on how the list
        // is filled.
        const std::vector<std::string> before = w.wornNames();
        ASSERT_EQ(before.size(), 4u);

        w.touch("Saw");
        const int k = w.outfit().directionChoice;
        // The bounds are checked fatally because k is used below both to erase from a copy of the
        // list and to index it.
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        drawn.insert(k);
        EXPECT_TRUE(w.logged("-----" + std::to_string(k)));
        std::vector<std::string> expected = before;
        // Only the drawn entry may go and the rest must keep their order: with k = 2, the list {a,
        // b, c, d} becomes {a, b, d}.
        expected.erase(expected.begin() + k);
        EXPECT_EQ(w.wornNames(), expected);
        // The stripped item's slot is back on its default.
        const std::string slot = w.at("Player/Outfit/" + before[k])->getComponent<SkinyState>()->type;
        eng::GameObject& restored = w.base(capitalised(slot));
        EXPECT_EQ(slotObject(w.outfit(), slot), &restored);
        EXPECT_TRUE(restored.activeSelf());
    }
    // A draw that gave the same index every time would pass all the checks in the loop, so the
    // twelve seeds must produce at least two different ones.
    EXPECT_GT(drawn.size(), 1u) << "the draw should depend on the clock";
}

TEST(PlayerDressController, ItemWithAnUnknownSlotTextIsNotStripped) {
    OutfitWorld w(gatesAndObstacles({DressType::c1Dress}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // The gate picks its item by DressType, so the dress is still put on; the hit goes by this
    // text, and "hat" matches no slot.
    w.item(DressType::c1Dress).getComponent<SkinyState>()->type = "hat";
    w.touch("Gatec1Dress");
    w.steps(1);
    w.touch("Wall");
    // The hit still costs slow motion and breaks the wall, but the item stays worn and the player
    // lives, since the list was not empty.
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c1Dress"});
    EXPECT_EQ(w.outfit().dress.get(), &w.item(DressType::c1Dress));
    EXPECT_FALSE(w.base("Dress").activeSelf());
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 0.2f);
    EXPECT_TRUE(w.at("Wall/Broken")->activeSelf());
    EXPECT_FALSE(PlayerManager::Instance->death);
}

TEST(PlayerDressController, SecondHitDuringSlowMotionDoesNotExtendIt) {
    OutfitWorld w(gatesAndObstacles({}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    const double hitAt = w.world.time().time;
    w.touch("Saw");
    w.steps(10); // 0.04 scaled seconds at 0.2
    w.touch("Wall");
    EXPECT_FLOAT_EQ(w.world.time().timeScale, 0.2f);
    while (w.world.time().timeScale != 1.0f && w.world.time().time < hitAt + 1.0) w.steps(1);
    // Measured from the first hit. Had the second hit restarted the slow motion at 0.04, it would
    // have ended near 0.14, well outside the tolerance.
    EXPECT_NEAR(w.world.time().time - hitAt, 0.1, 0.005);
    EXPECT_FLOAT_EQ(w.world.time().fixedDeltaTime, 0.02f);
}

TEST(PlayerDressController, LogsScaleChoiceAndDressEveryFixedStep) {
    OutfitWorld w(gatesAndObstacles({DressType::c2Dress}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.world.log().clearLines();
    w.steps(2);
    const std::vector<std::string> normal = {"****1", "-----0", "****baseDress"};
    // Each fixed step logs the time scale, the last choice and the dress slot's object, in that
    // order, so two steps give the same three lines twice.
    EXPECT_EQ(w.lines(), (std::vector<std::string>{normal[0], normal[1], normal[2], normal[0], normal[1], normal[2]}));

    w.touch("Gatec2Dress");
    // The dress enters the worn list only on this step; without it the saw would find nothing to
    // strip and would kill the player.
    w.steps(1);
    w.touch("Saw"); // strips the dress: slow motion, choice 0
    w.world.log().clearLines();
    w.steps(1);
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"****0.2", "-----0", "****baseDress"}));
}

TEST(PlayerDressController, GateContactThroughPhysicsAtLoad) {
    // A gate overlapping the player's trigger at load fires on the first step.
    OutfitWorld w(json::array({gate("Gate", "c3Skirt", 0.0f)}));
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    // The constructor's single step already delivered this contact. The count stays at 1 over
    // three more steps because the trigger reacts to entering, not to staying inside.
    EXPECT_EQ(w.count("gate contac toc3Skirt"), 1u);
    EXPECT_EQ(w.outfit().skirt.get(), &w.item(DressType::c3Skirt));
    w.steps(3);
    EXPECT_EQ(w.count("gate contac toc3Skirt"), 1u);
    EXPECT_EQ(w.wornNames(), std::vector<std::string>{"c3Skirt"});
}

TEST(PlayerDressController, SceneContractViolationsRejectTheScene) {
    using Edit = std::function<void(json&)>;
    // The scene lists Managers, Model and Player first, so the player is object 2 and the added
    // gate is back(). Both helpers return json& so that an edit changes the scene itself and not a
    // copy.
    auto player = [](json& s) -> json& { return s["objects"][2]; };
    auto holder = [&](json& s) -> json& { return player(s)["children"][0]["children"]; };
    // Each edit breaks one rule of a valid scene and is paired with a part of the expected
    // message. In the first, erasing children 1 to 5 leaves 12 of the 17, with 11 as the last
    // index, so child 12 is missing.
    const std::pair<const char*, Edit> cases[] = {
        {"needs children 1 to 12", [&](json& s) { holder(s).erase(holder(s).begin() + 1, holder(s).begin() + 6); }},
        {"has no SkinyState", [&](json& s) { holder(s)[5]["components"] = json::array(); }},
        {"needs firstHair", [&](json& s) { player(s)["components"][0].erase("firstHair"); }},
        {"needs gateEffect", [&](json& s) { player(s)["components"][0]["gateEffect"] = nullptr; }},
        {"needs a TimeManager", [&](json& s) { s["objects"][0]["components"].erase(1); }},
        {"has no GateState", [](json& s) { s["objects"].back()["components"].erase(0); }},
        {"needs child 1", [](json& s) { s["objects"].back()["children"].erase(1); }},
        {"has no SawTypeCont",
         [](json& s) {
             s["objects"].push_back(obstacle("Blade", "saw", 300.0f));
             // Component 0 is the SawTypeCont; the tag and the collider stay, so the object still
             // counts as an obstacle.
             s["objects"].back()["components"].erase(0);
         }},
        {"needs children 0 and 1",
         [](json& s) {
             s["objects"].push_back(obstacle("Brick", "wall", 300.0f));
             s["objects"].back()["children"].erase(1);
         }},
    };
    for (const auto& [fragment, edit] : cases) {
        SCOPED_TRACE(fragment);
        json scene = outfitScene(json::array({gate("Gate", "c1Dress", 100.0f)}));
        edit(scene);
        // A plain TestWorld is used because the load is meant to fail, and OutfitWorld would load
        // its own scene in the constructor.
        testing_support::TestWorld w;
        EXPECT_FALSE(w.load(scene.dump()));
        // Exactly one error shows that the edit broke nothing else, and it makes errors[0] valid
        // for the checks below.
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(fragment), std::string::npos) << w.errors[0];
        EXPECT_NE(w.errors[0].find("PlayerDressController"), std::string::npos) << w.errors[0];
    }
}
