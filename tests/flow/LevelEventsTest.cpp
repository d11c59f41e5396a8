// The level hub: the first request ends the level and sets its flags before the subscribers
// run; every later request is refused with "Level Ended Already"; the plain activations are
// unguarded. Both hubs follow the scene singleton rule.
#include "flow/LevelEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameEvents.hpp"
#include "platform/GameObject.hpp"
#include "support/TestWorld.hpp"

namespace {

// A subscriber that records each call together with the hub's flags at that moment. Reading them
// inside the callback is what proves the order; a check after the request could not tell whether
// the flags were set before or after the subscribers ran.
class Listener final : public eng::Component {
    ENG_COMPONENT(Listener)
public:
    // One entry per call in call order, such as "win end won" for a taken win.
    std::vector<std::string> calls;
    bool isBehaviour() const override { return false; }
    void Won() { calls.push_back(flags("win")); }
    void Failed() { calls.push_back(flags("fail")); }

private:
    // What the subscriber sees of the hub when it is called.
    std::string flags(const char* what) const {
        const LevelEvents& h = *LevelEvents::Instance;
        return std::string(what) + (h.LevelEndActive ? " end" : "") + (h.LevelWinPhaseActive ? " won" : "") +
            (h.LevelFailPhaseActive ? " failed" : "");
    }
};

// A loaded hub with one listener subscribed to both the win and the fail actions, so a test sees
// every activation of either kind in a single list.
struct Hub {
    testing_support::TestWorld tw;
    LevelEvents* hub = nullptr;
    Listener* listener = nullptr;
    Hub() {
        EXPECT_TRUE(tw.load(R"({"objects":[{"name":"Hub","components":[{"class":"LevelEvents"}]},{"name":"L"}]})"));
        // `Instance` is read after the load, since the hub component that fills it is created by
        // loading the scene.
        hub = LevelEvents::Instance.get();
        listener = &tw.find("L")->addComponent<Listener>();
        hub->LevelWinActions.subscribe(Event::bind<&Listener::Won>(*listener));
        hub->LevelFailActions.subscribe(Event::bind<&Listener::Failed>(*listener));
    }
    void request(bool win) { win ? hub->LevelWinRequest() : hub->LevelFailRequest(); }
};

// Covers all four pairs of requests. The listener must hold exactly one entry, from the first
// request, so a refused request neither calls subscribers nor changes the flags, even when it
// repeats the same kind.
TEST(LevelEvents, TheFirstRequestEndsTheLevelAndLaterOnesAreRefused) {
    const struct {
        bool first, second;
        const char* seen;
    } cases[] = {
        {false, true, "fail end failed"},
        {false, false, "fail end failed"},
        {true, false, "win end won"},
        {true, true, "win end won"},
    };
    for (auto c : cases) {
        Hub h;
        h.request(c.first);
        h.request(c.second);
        EXPECT_EQ(h.listener->calls, std::vector<std::string>{c.seen}) << "flags set before the subscriber runs";
        EXPECT_EQ(h.tw.count("Level Ended Already"), 1u);
        EXPECT_EQ(h.hub->LevelWinPhaseActive, c.first);
        EXPECT_EQ(h.hub->LevelFailPhaseActive, !c.first);
    }
}

// After a fail, a plain win activation still calls the win subscriber, which sees "win end
// failed": the flags remain those of the fail. No refusal is logged, because these calls do not
// consult the end state.
TEST(LevelEvents, PlainActivationsIgnoreTheEndAndChangeNoFlag) {
    Hub h;
    h.request(false);
    h.hub->ActivateLevelWinActions();
    h.hub->ActivateLevelFailActions();
    EXPECT_EQ(h.listener->calls, (std::vector<std::string>{"fail end failed", "win end failed", "fail end failed"}));
    EXPECT_FALSE(h.hub->LevelWinPhaseActive);
    EXPECT_FALSE(h.tw.logged("Level Ended Already"));
}

// The end flag must not depend on anyone listening, and raising an event without subscribers must
// log nothing.
TEST(LevelEvents, AHubWithoutSubscribersEndsQuietly) {
    testing_support::TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[{"name":"Hub","components":[{"class":"LevelEvents"}]}]})"));
    LevelEvents::Instance->LevelWinRequest();
    EXPECT_TRUE(LevelEvents::Instance->LevelEndActive);
    EXPECT_TRUE(tw.lines().empty());
}

// Each class has its own singleton, so the two kinds do not displace one another. Of each pair the
// object listed first keeps `Instance`, and the log names the second as the extra.
TEST(LevelEvents, BothHubsAreSceneSingletons) {
    testing_support::TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[
      {"name":"Game","components":[{"class":"GameEvents"}]},{"name":"Game2","components":[{"class":"GameEvents"}]},
      {"name":"Level","components":[{"class":"LevelEvents"}]},{"name":"Level2","components":[{"class":"LevelEvents"}]}]})"));
    EXPECT_TRUE(tw.logged("EXTRA : Game2 (GameEvents)  SCRIPT DETECTED RELATED GAME OBJ DESTROYED"));
    EXPECT_TRUE(tw.logged("EXTRA : Level2 (LevelEvents)  SCRIPT DETECTED RELATED GAME OBJ DESTROYED"));
    EXPECT_EQ(&GameEvents::Instance->gameObject(), tw.find("Game"));
    EXPECT_EQ(&LevelEvents::Instance->gameObject(), tw.find("Level"));
}

} // namespace
