#include "campaign/autopilot_speeds.h"

#include <algorithm>
#include <cmath>

namespace gb::autopilot {

namespace {
constexpr float kCurveGrip = 4.0f;       // m/s² of sideways pull planned for in a bend
constexpr float kWeave = 2.5f;           // m/s per metre of road per metre of lane change
constexpr float kSlopeSpeed = 21.0f;     // up a ramp or down a descent
constexpr float kPlannedBraking = 4.0f;  // m/s²: speeds fall ahead of a slower stretch at this rate
constexpr float kFlatOut = 60.0f;        // a limit above this is no limit

float capped(float own, float cap) {
    return own > 0 ? std::min(own, cap) : cap;
}
}  // namespace

float bendSpeed(float radius, float own) {
    return capped(own, std::sqrt(kCurveGrip * radius));
}

float weaveSpeed(float length, float sideways, float own) {
    if (std::fabs(sideways) < 0.5f) return own;
    return capped(own, std::clamp(kWeave * length / std::fabs(sideways), 10.f, 30.f));
}

float slopeSpeed(float own) {
    return capped(own, kSlopeSpeed);
}

void slowDownBefore(std::vector<PathPoint>& line, float speed) {
    if (!line.empty() && (line.back().speed <= 0 || line.back().speed > speed)) line.back().speed = speed;
}

void planBraking(std::vector<PathPoint>& line) {
    for (size_t i = line.size(); i-- > 1;) {
        const float next = line[i].speed;
        if (next <= 0) continue;
        const float d = distance(line[i].position, line[i - 1].position);
        const float limit = std::sqrt(next * next + 2 * kPlannedBraking * d);
        if (limit < kFlatOut && (line[i - 1].speed <= 0 || line[i - 1].speed > limit))
            line[i - 1].speed = limit;
    }
}

}  // namespace gb::autopilot
