/*
 * Converts a level's stored path from the layout's frame to world space, and finds the road's
 * direction nearest to a world position.
 */
#include "campaign/level_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gb {

void LevelPath::describe(ClassInfo& c) {
    c.field("robotStart", &LevelPath::robotStart);
    c.field("spot", &LevelPath::spot);
    c.reading<LevelPath>("carPoints", [](const LevelPath& p) { return Value::of(int(p.carPath.size())); });
}

// Works on a copy, so the stored path stays local. Only positions are converted; headings remain
// in the layout's frame.
static std::vector<PathPoint> toWorld(const Object& o, const std::vector<PathPoint>& local) {
    std::vector<PathPoint> out = local;
    for (PathPoint& p : out) p.position = o.transformPoint(p.position);
    return out;
}

std::vector<PathPoint> LevelPath::worldRobotPath() const {
    return toWorld(object(), robotPath);
}
std::vector<PathPoint> LevelPath::worldCarPath() const {
    return toWorld(object(), carPath);
}

// Searches the segments from the spot through each car point by squared distance, taking the
// heading of the segment's end point. On a tie the earlier segment wins; with an empty carPath the
// spot's heading stands.
Quat LevelPath::trackRotationAt(Vec3 world) const {
    const Vec3 local = object().inverseTransformPoint(world);
    float heading = spotYaw;
    float best = std::numeric_limits<float>::infinity();
    Vec3 from = spot;
    for (const PathPoint& p : carPath) {
        // Distance from the segment from → p.position.
        const Vec3 d = p.position - from;
        const float len2 = dot(d, d);
        const float t = len2 > 0 ? std::clamp(dot(local - from, d) / len2, 0.f, 1.f) : 0.f;
        const Vec3 off = local - (from + d * t);
        if (const float dist = dot(off, off); dist < best) {
            best = dist;
            heading = p.heading;
        }
        from = p.position;
    }
    // Upright whatever the layout's own turn: only the heading of the road's world direction is kept.
    const Vec3 f = object().rotation() * (Quat::euler({0, heading, 0}) * Vec3::forward());
    // x comes first in atan2 because heading 0 is +Z: a direction of (1, 0, 0) gives 90 degrees.
    return Quat::euler({0, std::atan2(f.x, f.z) * kRad2Deg, 0});
}

}  // namespace gb
