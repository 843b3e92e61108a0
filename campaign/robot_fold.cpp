/*
 * Reads the animator each frame, turns its state into a fold amount from robot to car, and blends
 * the listed parts between their two stored poses by that amount.
 */
#include "campaign/robot_fold.h"

#include "platform/engine/animator.h"
#include "platform/vehicle/robot_character.h"

namespace gb {

void RobotFold::describe(ClassInfo& c) {
    c.reading<RobotFold>("folded", [](const RobotFold& f) { return Value::of(f.folded_); });
}

void RobotFold::remapRefs(const CloneMap& map) {
    for (FoldPart& p : parts) p.part = map.map(p.part);
}

void RobotFold::Update() {
    Animator* a = get<Animator>();
    if (!a) return;
    float t = 0;
    // While the clip plays, its normalized time is the amount; once it is over, the parameter, if
    // still set, holds the amount at 1.
    if (a->clipName() == clip)
        t = a->normalizedTime();
    else if (a->getBool(param))
        t = 1;
    if (t > 0)
        if (RobotCharacter* rc = get<RobotCharacter>()) rc->canControl = false;  // it stands while it folds
    if (t != folded_) pose(t);
}

void RobotFold::pose(float t) {
    // Keeps the raw time, not the eased value, because Update compares against it to skip
    // unchanged poses. For t = 0.25 the eased value is 0.0625 * 2.5, about 0.156.
    folded_ = t;
    // Ease in and out, so the parts start and settle gently.
    const float e = t * t * (3 - 2 * t);
    for (const FoldPart& p : parts) {
        Object* o = p.part.get();
        if (!o) continue;
        o->setLocalPosition(lerp(p.robotPosition, p.carPosition, e));
        o->setLocalRotation(slerp(p.robotRotation, p.carRotation, e));
        o->setLocalScale(lerp(p.robotScale, p.carScale, e));
    }
}

}  // namespace gb
