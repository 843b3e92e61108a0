/*
 * Recomputes the position from the resting place and the elapsed fixed time at each physics step,
 * so no error builds up.
 */
#include "campaign/sliding_obstacle.h"

#include <cmath>

namespace gb {

void SlidingObstacle::describe(ClassInfo& c) {
    c.field("travel", &SlidingObstacle::travel);
    c.field("period", &SlidingObstacle::period);
}

void SlidingObstacle::Start() {
    rest_ = object().localPosition();
    started_ = game().time().fixedTime;
}

void SlidingObstacle::FixedUpdate() {
    // Also avoids dividing by zero below.
    if (period <= 0) return;
    const double t = game().time().fixedTime - started_;
    // With travel 3 and period 4, t = 1 gives +3 m and t = 3 gives -3 m.
    const float s = static_cast<float>(std::sin(2.0 * kPi * t / period));
    object().setLocalPosition(rest_ + axis * (travel * s));
}

}  // namespace gb
