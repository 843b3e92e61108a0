// platform/vehicle/internal/friction_curve.h — a tyre's grip against its slip.
//
// Grip rises from 0 at no slip to `peak` at `peakSlip`, then falls smoothly to `slide` at `slideSlip` and
// stays there. Slips are the tyre model's: slip angle in radians sideways, slip ratio forwards.
#pragma once

namespace gb {

struct FrictionCurve {
    float peakSlip = 0.12f;            // slip of the most grip
    float peak = 1.0f;                 // friction coefficient at the peak
    float slideSlip = 0.5f;            // slip beyond which the tyre slides
    float slide = 0.85f;               // friction coefficient while sliding
    float evaluate(float slip) const;  // slip of either sign; returns ≥ 0
};

}  // namespace gb
