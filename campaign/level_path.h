// campaign/level_path.h — the way through a level, kept on its layout: where the robot starts, the robot's
// run to the transformation spot, and the car's line from the spot to the "complete" volume, with the
// speeds the autopilot should hold. Points are in the layout's own frame.
#pragma once

#include <vector>

#include "platform/engine/game.h"

namespace gb {

struct PathPoint {
    Vec3 position;      // layout frame, m (on the road surface)
    float speed = 0;    // target speed towards this point, m/s (0: as fast as the vehicle likes)
    bool jump = false;  // the robot jumps on reaching it
    float heading = 0;  // degrees, layout frame: the road's direction on the way to this point (0 = +Z)
};

class LevelPath final : public Component {
    GB_COMPONENT(LevelPath)
    static void describe(ClassInfo& c);

    Vec3 robotStart;                   // layout frame
    float robotYaw = 0;                // degrees
    Vec3 spot;                         // the transformation spot, layout frame
    float spotYaw = 0;                 // degrees: the car faces this way
    std::vector<PathPoint> robotPath;  // robot start → spot
    std::vector<PathPoint> carPath;    // spot → beyond the "complete" volume

    // The same points in world space (the layout may have been copied anywhere).
    std::vector<PathPoint> worldRobotPath() const;
    std::vector<PathPoint> worldCarPath() const;
    // Upright, facing along the car's road where it passes nearest to `world` (the spot's heading before
    // the first point; the layout's own turn included).
    Quat trackRotationAt(Vec3 world) const;
};

}  // namespace gb
