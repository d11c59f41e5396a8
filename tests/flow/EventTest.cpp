// The event list rules: append on subscribe, remove the last equal callback on unsubscribe,
// call the list as it stood when an activation began, skip callbacks whose component is gone.
#include "flow/Event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "support/TestWorld.hpp"

namespace {

// Records its calls in a shared list; B also rewires the event it is told about.
class Subscriber final : public eng::Component {
    ENG_COMPONENT(Subscriber)
public:
    std::vector<std::string>* calls = nullptr;
    Event* rewire = nullptr;
    Subscriber* other = nullptr;
    bool isBehaviour() const override { return false; }
    void A() { calls->push_back(gameObject().name() + ".A"); }
    void B() {
        calls->push_back(gameObject().name() + ".B");
        if (rewire) {
            rewire->unsubscribe(Event::bind<&Subscriber::B>(*this));
            rewire->subscribe(Event::bind<&Subscriber::A>(*other));
        }
    }
};

struct Fixture {
    testing_support::TestWorld tw;
    std::vector<std::string> calls;
    Subscriber* one;
    Subscriber* two;
    Event event;
    Fixture() {
        EXPECT_TRUE(tw.load(R"({"objects":[{"name":"one"},{"name":"two"}]})"));
        one = &tw.find("one")->addComponent<Subscriber>();
        two = &tw.find("two")->addComponent<Subscriber>();
        one->calls = two->calls = &calls;
    }
    std::vector<std::string> activate() {
        calls.clear();
        event.activate();
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST(Event, ActivatingWithoutSubscribersDoesNothing) {
    Fixture f;
    EXPECT_TRUE(f.activate().empty());
    EXPECT_TRUE(f.event.empty());
}

TEST(Event, SubscribeAppendsAndUnsubscribeRemovesTheLastEqualCallback) {
    Fixture f;
    auto oneA = Event::bind<&Subscriber::A>(*f.one);
    auto oneB = Event::bind<&Subscriber::B>(*f.one);
    auto twoA = Event::bind<&Subscriber::A>(*f.two);
    f.event.subscribe(oneA);
    f.event.subscribe(twoA);
    f.event.subscribe(oneA);
    EXPECT_EQ(f.activate(), (Calls{"one.A", "two.A", "one.A"})) << "once per subscription, in order";

    f.event.unsubscribe(oneB); // never subscribed: same object, other operation
    EXPECT_EQ(f.event.size(), 3u);
    f.event.subscribe(oneB);
    f.event.unsubscribe(oneA);
    EXPECT_EQ(f.activate(), (Calls{"one.A", "two.A", "one.B"})) << "the last one.A went";
    f.event.unsubscribe(oneA);
    f.event.unsubscribe(twoA);
    f.event.unsubscribe(oneB);
    EXPECT_TRUE(f.event.empty());
}

TEST(Event, ChangesMadeDuringAnActivationApplyFromTheNextOne) {
    Fixture f;
    f.one->rewire = &f.event;
    f.one->other = f.two;
    f.event.subscribe(Event::bind<&Subscriber::B>(*f.one));
    f.event.subscribe(Event::bind<&Subscriber::A>(*f.one));
    // one.B unsubscribes itself and subscribes two.A while the list is being called.
    EXPECT_EQ(f.activate(), (Calls{"one.B", "one.A"}));
    EXPECT_EQ(f.activate(), (Calls{"one.A", "two.A"}));
}

TEST(Event, SkipsCallbacksWhoseComponentIsGone) {
    Fixture f;
    f.event.subscribe(Event::bind<&Subscriber::A>(*f.one));
    f.event.subscribe(Event::bind<&Subscriber::A>(*f.two));
    f.tw.find("one")->destroy();
    EXPECT_EQ(f.activate(), (Calls{"two.A"}));
    f.tw.frames(1); // freed now
    EXPECT_EQ(f.activate(), (Calls{"two.A"}));
}

} // namespace
