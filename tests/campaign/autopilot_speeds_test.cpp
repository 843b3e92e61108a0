// The speeds the autopilot plans: bends and weaves cap the piece's own speed, and braking starts early
// enough before a slower point.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/autopilot_speeds.h"

using namespace gb;

TEST(AutopilotSpeeds, BendsWeavesAndSlopesCapThePiecesOwnSpeed) {
    struct Case {
        float got, want;
        const char* what;
    };
    for (const Case& c : {
             Case{autopilot::bendSpeed(25, 0), 10, "a 25 m bend alone"},
             Case{autopilot::bendSpeed(25, 6), 6, "the piece is slower than the bend"},
             Case{autopilot::bendSpeed(400, 30), 30, "a wide bend keeps the piece's speed"},
             Case{autopilot::weaveSpeed(40, 0.2f, 0), 0, "no real lane change: no limit"},
             Case{autopilot::weaveSpeed(40, 4, 0), 25, "2.5 m/s per metre of road per metre sideways"},
             Case{autopilot::weaveSpeed(4, 8, 0), 10, "never slower than 10 m/s"},
             Case{autopilot::weaveSpeed(200, 2, 0), 30, "never faster than 30 m/s"},
             Case{autopilot::slopeSpeed(0), 21, "slopes alone"},
             Case{autopilot::slopeSpeed(12), 12, "a slower slope piece"},
         })
        EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST(AutopilotSpeeds, BrakingStartsAheadOfASlowPointAndLeavesFasterStretchesAlone) {
    // Five points 10 m apart; the fourth is a 10 m/s bend.
    std::vector<PathPoint> line;
    for (int i = 0; i < 5; ++i) line.push_back({{0, 0, 10.f * i}, 0});
    line[3].speed = 10;
    line[4].speed = 0;
    autopilot::planBraking(line);
    EXPECT_FLOAT_EQ(line[3].speed, 10);
    EXPECT_FLOAT_EQ(line[2].speed, std::sqrt(100.f + 2 * 4 * 10));
    EXPECT_FLOAT_EQ(line[1].speed, std::sqrt(100.f + 2 * 4 * 20));
    EXPECT_GT(line[0].speed, line[1].speed);
    EXPECT_EQ(line[4].speed, 0) << "after the bend the car is free again";

    // A point that is already slower than the braking curve keeps its own speed.
    line[1].speed = 5;
    autopilot::planBraking(line);
    EXPECT_FLOAT_EQ(line[1].speed, 5);

    // Far ahead of a slow point the limit exceeds flat-out and is no limit at all.
    std::vector<PathPoint> longLine{{{0, 0, 0}, 0}, {{0, 0, 1000}, 10}};
    autopilot::planBraking(longLine);
    EXPECT_EQ(longLine[0].speed, 0);

    std::vector<PathPoint> empty;
    autopilot::slowDownBefore(empty, 5);  // nothing to lower: no crash
    std::vector<PathPoint> two{{{}, 0}, {{}, 20}};
    autopilot::slowDownBefore(two, 8);
    EXPECT_EQ(two.back().speed, 8);
    autopilot::slowDownBefore(two, 12);
    EXPECT_EQ(two.back().speed, 8) << "never raised";
}
