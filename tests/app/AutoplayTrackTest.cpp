// Track terms for the bot: a point beside a curved track reads as how far along it is and how
// far to the side of the frame the track follower gives the character there.
#include "app/autoplay/AutoplayTrack.hpp"

#include <gtest/gtest.h>

#include "platform/SplineFollower.hpp"
#include "support/TestWorld.hpp"

namespace {

TEST(AutoplayTrack, PlacesPointsInTheFollowersFrameAlongABend) {
    testing_support::TestWorld tw;
    ASSERT_TRUE(tw.load(R"({"objects":[]})"));
    auto& track = tw.world.createObject("Track").addComponent<eng::Spline>();
    for (eng::Vec3 p : {eng::Vec3(0, 0, 0), eng::Vec3(0, 0, 20), eng::Vec3(10, 0, 35), eng::Vec3(30, 0, 40)})
        track.points.push_back({p});
    track.rebuild();
    auto& rider = tw.world.createObject("Rider").addComponent<eng::SplineFollower>();
    rider.spline = track.ref<eng::Spline>();
    app::TrackCoordinates coords(track);
    for (float d : {0.0f, 12.0f, 25.0f, 33.0f, 40.0f})
        for (float x : {-2.5f, 0.0f, 1.7f}) {
            SCOPED_TRACE(testing::Message() << "d " << d << " x " << x);
            rider.distance = d;
            rider.snapToSpline();
            eng::Vec3 world = rider.transform().transformPoint({x, 0.0f, 0.0f});
            auto p = coords.place(world);
            EXPECT_NEAR(p.d, d, 0.02f);
            EXPECT_NEAR(p.x, x, 0.02f);
        }
}

} // namespace
