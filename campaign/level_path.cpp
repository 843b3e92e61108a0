/*
 * Converts the level's stored robot and car routes from the layout's frame into world space.
 */
#include "campaign/level_path.h"

namespace gb {

void LevelPath::describe(ClassInfo& c) {
    c.field("robotStart", &LevelPath::robotStart);
    c.field("spot", &LevelPath::spot);
    c.reading<LevelPath>("carPoints", [](const LevelPath& p) { return Value::of(int(p.carPath.size())); });
}

// Works on a copy, so the stored points stay local and each call uses the layout's current
// placement. Only positions change; speeds and jump marks carry over.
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

}  // namespace gb
