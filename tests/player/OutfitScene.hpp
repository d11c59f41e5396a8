// A small level for the outfit tests: the three managers, an animated model, and the player
// with its trigger, gate effect and outfit holder (child 0 unused, children 1 to 12 the gate
// items named after their DressType, 13 to 16 the non-removable defaults, which fill the slots).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Collider.hpp"
#include "player/PlayerDressController.hpp"
#include "support/TestWorld.hpp"
#include "track/DressType.hpp"

namespace outfit_test {

using nlohmann::json;

// The slot text of each DressType value's item, in value order.
inline constexpr const char* kItemType[kDressTypeCount] = {
    "dress", "hair", "shose", "skirt", "dress", "hair", "skirt", "shose", "dress", "hair", "shose", "skirt",
};
inline constexpr std::size_t kFirstDefaultChild = 13;

inline json outfitItem(const std::string& name, const std::string& type, const std::string& tag, bool active) {
    return {{"name", name},
            {"id", name},
            {"tag", tag},
            {"active", active},
            {"components", json::array({{{"class", "SkinyState"}, {"type", type}}})}};
}

// A gate far from the player (so no physics contact) with a frame and a sign as children.
inline json gate(const std::string& name, json type, float z) {
    return {{"name", name},
            {"tag", "gate"},
            {"position", {0, 0, z}},
            {"components", json::array({{{"class", "GateState"}, {"type", type}}, {{"class", "BoxCollider"}}})},
            {"children", json::array({{{"name", "Frame"}}, {{"name", "Sign"}}})}};
}

// A saw ("saw") or wall ("wall") far from the player; a wall has its whole and broken parts.
inline json obstacle(const std::string& name, const std::string& kind, float z) {
    json o = {
        {"name", name},
        {"tag", "saw"},
        {"position", {0, 0, z}},
        {"components", json::array({{{"class", "SawTypeCont"}, {"obstacleype", kind}}, {{"class", "BoxCollider"}}})}};
    if (kind == "wall") o["children"] = json::array({{{"name", "Whole"}}, {{"name", "Broken"}, {"active", false}}});
    return o;
}

inline json outfitScene(const json& extraObjects = json::array()) {
    json holder = json::array({{{"name", "Unused"}}});
    for (int v = 0; v < kDressTypeCount; ++v)
        holder.push_back(outfitItem(dressTypeName(static_cast<DressType>(v)), kItemType[v], "Untagged", false));
    for (const char* slot : {"Dress", "Hair", "Shose", "Skirt"}) {
        std::string type = slot;
        type[0] = static_cast<char>(type[0] - 'A' + 'a');
        holder.push_back(outfitItem(std::string("base") + slot, type, "Default", true));
    }
    json objects = json::array({
        {{"name", "Managers"},
         {"components",
          json::array({{{"class", "AnimationManager"},
                        {"_animator", "model"},
                        {"walkAnim", "walk"},
                        {"spinAnim", "spin"},
                        {"victoryAnim", "victory"},
                        {"deathAnim", "death"}},
                       {{"class", "TimeManager"}, {"slowMotionTimeScale", 0.2}},
                       {{"class", "PlayerManager"}}})}},
        {{"name", "Model"},
         {"id", "model"},
         {"position", {0, 50, 0}},
         {"components",
          json::array(
              {{{"class", "Animator"}, {"bools", {"walk", "spin", "victory", "death"}}, {"floats", {"speed"}}}})}},
        {{"name", "Player"},
         {"id", "player"},
         {"components",
          json::array({{{"class", "PlayerDressController"},
                        {"dress", "baseDress"},
                        {"hair", "baseHair"},
                        {"shose", "baseShose"},
                        {"skirt", "baseSkirt"},
                        {"firstDress", "baseDress"},
                        {"firstHair", "baseHair"},
                        {"firstShose", "baseShose"},
                        {"firstSkirt", "baseSkirt"},
                        {"gateEffect", "effect"}},
                       {{"class", "BoxCollider"}}})},
         {"children",
          json::array({{{"name", "Outfit"}, {"children", holder}},
                       {{"name", "GateEffect"},
                        {"id", "effect"},
                        {"components", json::array({{{"class", "ParticleEffect"}}})}}})}},
    });
    for (auto& o : extraObjects) objects.push_back(o);
    return {{"objects", objects}};
}

// The outfit level loaded and settled by one fixed step (managers started, items sorted).
class OutfitWorld : public testing_support::TestWorld {
public:
    explicit OutfitWorld(const json& extraObjects = json::array()) {
        loaded = load(outfitScene(extraObjects).dump());
        if (loaded) steps(1);
    }

    bool loaded = false;

    PlayerDressController& outfit() { return *at("Player")->getComponent<PlayerDressController>(); }
    eng::GameObject& holderChild(std::size_t i) { return *at("Player/Outfit")->child(i); }
    eng::GameObject& item(DressType v) { return holderChild(static_cast<std::size_t>(v) + 1); }
    eng::GameObject& base(const std::string& slot) { return *at("Player/Outfit/base" + slot); }
    // The player's trigger meets the named object's collider.
    void touch(const std::string& name) { outfit().triggerEnter(*at(name)->getComponent<eng::Collider>()); }

    std::vector<std::string> wornNames() {
        std::vector<std::string> names;
        for (auto& r : outfit().activeDress) names.push_back(r ? r->name() : "<gone>");
        return names;
    }
};

} // namespace outfit_test
