// campaign/robot_fold.h — the robot folding into its car: while the robot's animator plays the fold clip,
// each part moves, turns and scales from its robot pose to its place in the car's shape; once the fold has
// played (its end calls RobotScript.ToCar) the parts hold the car's shape. The robot stands still (its
// controls are ignored) from the moment the fold begins.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"

namespace gb {

struct FoldPart {
    ObjectRef part;
    Vec3 robotPosition, carPosition;  // local, m
    Quat robotRotation, carRotation;  // local
    Vec3 robotScale{1, 1, 1}, carScale{1, 1, 1};
};

class RobotFold final : public Component {
    GB_COMPONENT(RobotFold)
    static void describe(ClassInfo& c);

    std::vector<FoldPart> parts;
    std::string clip = "Fold";   // the animator's clip that folds the robot
    std::string param = "flip";  // the animator's parameter that starts it

    void Update() override;
    void remapRefs(const CloneMap& map) override;

    float folded() const { return folded_; }  // 0 robot … 1 car

private:
    void pose(float t);
    float folded_ = 0;
};

}  // namespace gb
