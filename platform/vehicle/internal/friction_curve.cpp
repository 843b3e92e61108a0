/*
 * Computes tyre grip from slip in two eased pieces and a flat tail.
 */
#include "platform/vehicle/internal/friction_curve.h"

#include <cmath>

namespace gb {

float FrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (peakSlip <= 0) return peak;
    if (s <= peakSlip) {
        const float t = s / peakSlip;
        // With the defaults, slip 0.06 gives t 0.5 and grip 0.75.
        return peak * t * (2 - t);  // eases into the peak
    }
    // The second test also keeps the divisor below positive.
    if (s >= slideSlip || slideSlip <= peakSlip) return slide;
    const float t = (s - peakSlip) / (slideSlip - peakSlip);
    return peak + (slide - peak) * t * t * (3 - 2 * t);
}

}  // namespace gb
