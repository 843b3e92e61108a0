// The pointer axes: canvas units × 0.01 per frame (a full-width drag is 25.6), the wheel 0.1 a step.
#include <gtest/gtest.h>

#include "platform/engine/game.h"

using namespace gb;

TEST(PointerAxes, ReportCanvasUnitsTimesAHundredthAndWheelTenths) {
    Game game;
    Input& in = game.input();
    in.queuePointer({0, 100});
    game.frame(1.0 / 60);
    in.queuePointer({2560, 40});
    in.queueScroll(2);
    game.frame(1.0 / 60);
    EXPECT_NEAR(in.axis("Mouse X"), 25.6f, 1e-4f);
    EXPECT_NEAR(in.axis("Mouse Y"), -0.6f, 1e-4f);
    EXPECT_NEAR(in.axis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    game.frame(1.0 / 60);
    EXPECT_EQ(in.axis("Mouse X"), 0) << "a frame without movement";
    EXPECT_EQ(in.axis("Mouse ScrollWheel"), 0);
}
