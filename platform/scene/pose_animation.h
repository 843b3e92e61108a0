// platform/scene/pose_animation.h — poses parts of a model from the Animator on the same object.
//
// Each track moves one part (the object itself, or a descendant by path "Arm/Hand") from one local pose to
// another while the Animator plays the track's clip, following the clip's normalized time with a smooth
// ease in and out. When the clip ends (the Animator goes idle, or on to another clip) the part is left at the
// track's end pose, so a robot that folded into a car stays folded.
//
//     auto& pose = robot.add<PoseAnimation>();
//     pose.tracks.push_back({"Fold", "LegL", {0, 1, 0}, {0, 0.4f, 0}, {0, 0, 0}, {90, 0, 0}});
// A path that names no part is one log line when the track first plays, and the track does nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace gb {

struct PoseTrack {
    std::string clip;  // the Animator clip that drives it
    std::string part;  // "" = the animated object itself, else a path below it
    Vec3 fromPosition, toPosition;
    Vec3 fromEuler, toEuler;  // degrees, local
    Vec3 fromScale = Vec3::one(), toScale = Vec3::one();
};

class PoseAnimation : public Component {
    GB_COMPONENT(PoseAnimation)
    std::vector<PoseTrack> tracks;

    void LateUpdate() override;

private:
    void apply(const std::string& clip, float t);
    std::string last_;                  // the clip posed last frame
    std::vector<std::string> missing_;  // parts already reported missing
};

}  // namespace gb
