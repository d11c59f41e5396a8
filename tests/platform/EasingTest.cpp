// Easing curves: every curve pins its ends, the classic curves hit their textbook values,
// the non-overshooting ones stay monotonic, and scene files name curves by their names.
#include "platform/Easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/TestWorld.hpp"

namespace {

using eng::Ease;

// Checks the easing function over all curves, at chosen points and along fine samples, and then
// the names by which scenes refer to curves. The loops walk the enumeration by number through
// curve(), up to a count taken from InOutFlash. That enumerator therefore has to stay last, and
// the values have to run from 0 without gaps. A small component at the end takes curves from scene
// text, by name and by number.
constexpr int kCurveCount = static_cast<int>(Ease::InOutFlash) + 1;

Ease curve(int i) { return static_cast<Ease>(i); }

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kCurveCount; ++i) {
        // The argument of enumNames selects the enumeration; the name is then picked by index.
        SCOPED_TRACE(std::string(eng::enumNames(Ease{})[static_cast<size_t>(i)]));
        // The ends are compared exactly, so a curve whose formula only comes close to 0 or 1 there
        // would fail.
        EXPECT_EQ(eng::ease(curve(i), 0.0f), 0.0f);
        EXPECT_EQ(eng::ease(curve(i), 1.0f), 1.0f);
        EXPECT_EQ(eng::ease(curve(i), -0.5f), 0.0f); // clamped
        EXPECT_EQ(eng::ease(curve(i), 2.0f), 1.0f);
    }
}

TEST(Easing, CurvesMatchTheirClosedForms) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        Ease curve;
        float t;
        float expected;
    };
    // The values can be worked out by hand. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, InCirc at 0.6
    // is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 is 1 minus OutBounce at 0.5. Flash runs in
    // three legs, so it is at the end value after one third and back at the start after two.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::Unset, 0.5f, 0.75f}, // the default is OutQuad
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 1.0f - 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f}, // dips below 0
        {Ease::Flash, 1.0f / 3.0f, 1.0f},                           // end of the first leg: at the end value
        {Ease::Flash, 2.0f / 3.0f, 0.0f},                           // back at the start
        {Ease::Flash, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(eng::enumNames(c.curve)[static_cast<size_t>(c.curve)]) + " at " + std::to_string(c.t));
        EXPECT_NEAR(eng::ease(c.curve, c.t), c.expected, 1e-5f);
    }
    // These curves leave the range between the ends on purpose: InBack at 0.3 is about -0.08. A
    // clamp on the result, rather than on the time, would break them.
    EXPECT_LT(eng::ease(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(eng::ease(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(eng::ease(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Easing, PlainCurvesRiseMonotonicallyWithinRange) {
    // The Back, Elastic, Bounce and Flash families are left out because they overshoot or turn
    // back on the way.
    const Ease plain[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
                          Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
                          Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
                          Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
                          Ease::OutCirc,    Ease::InOutCirc};
    for (Ease e : plain) {
        SCOPED_TRACE(std::string(eng::enumNames(e)[static_cast<size_t>(e)]));
        float previous = 0.0f;
        for (int k = 1; k <= 200; ++k) {
            float v = eng::ease(e, static_cast<float>(k) / 200.0f);
            // Each sample is compared with the one before it, and the small allowance absorbs
            // float rounding where a curve is nearly flat.
            ASSERT_GE(v, previous - 1e-6f);
            ASSERT_LE(v, 1.0f + 1e-6f);
            previous = v;
        }
    }
}

TEST(Easing, NamesFollowTheEnumerationOrder) {
    auto names = eng::enumNames(Ease{});
    // A curve added without a name, or a name without a curve, shows up as a difference in count;
    // the lookups below catch a shifted order.
    ASSERT_EQ(names.size(), static_cast<size_t>(kCurveCount));
    EXPECT_EQ(names[static_cast<size_t>(Ease::Unset)], "Unset");
    EXPECT_EQ(names[static_cast<size_t>(Ease::OutQuad)], "OutQuad");
    EXPECT_EQ(names[static_cast<size_t>(Ease::InOutBounce)], "InOutBounce");
    EXPECT_EQ(names[static_cast<size_t>(Ease::InOutFlash)], "InOutFlash");
}

class EasedThing final : public eng::Component {
    ENG_COMPONENT(EasedThing)
public:
    Ease curve = Ease::Unset;
    void fields(eng::FieldVisitor& f) override { f("curve", curve); }
};

TEST(Easing, SceneFilesNameCurves) {
    testing_support::TestWorld tw;
    tw.world.registry().add<EasedThing>();
    // A curve may be given by name or by its number in the enumeration. Number 7 has to remain
    // InOutQuad, so inserting a curve before it would change what numeric scene values mean.
    ASSERT_TRUE(tw.load(R"({"objects":[{"name":"A","components":[{"class":"EasedThing","curve":"InOutBack"}]},
                                       {"name":"B","components":[{"class":"EasedThing","curve":7}]}]})"));
    EXPECT_EQ(tw.find("A")->getComponent<EasedThing>()->curve, Ease::InOutBack);
    EXPECT_EQ(tw.find("B")->getComponent<EasedThing>()->curve, Ease::InOutQuad);
    // A misspelt name makes the load fail instead of falling back to the default curve.
    EXPECT_FALSE(tw.load(R"({"objects":[{"name":"C","components":[{"class":"EasedThing","curve":"OutQaud"}]}]})"));
}

} // namespace
