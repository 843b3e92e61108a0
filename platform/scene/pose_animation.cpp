/*
 * Poses an object's parts in step with its Animator: LateUpdate reads the current clip and its
 * normalized time, and apply sets the local pose of each track of that clip.
 */
#include "platform/scene/pose_animation.h"

#include <algorithm>

#include "platform/engine/animator.h"
#include "platform/engine/game.h"

namespace gb {

void PoseAnimation::apply(const std::string& clip, float t) {
    float s = t * t * (3 - 2 * t);  // ease in and out
    for (const PoseTrack& k : tracks) {
        if (k.clip != clip) continue;
        Object* part = k.part.empty() ? &object() : object().find(k.part);
        if (!part) {
            if (std::find(missing_.begin(), missing_.end(), k.part) == missing_.end()) {
                missing_.push_back(k.part);
                game().log().f("PoseAnimation on %s: no part %s", object().name().c_str(), k.part.c_str());
            }
            continue;
        }
        part->setLocalPosition(lerp(k.fromPosition, k.toPosition, s));
        part->setLocalRotation(slerp(Quat::euler(k.fromEuler), Quat::euler(k.toEuler), s));
        part->setLocalScale(lerp(k.fromScale, k.toScale, s));
    }
}

void PoseAnimation::LateUpdate() {
    const Animator* a = get<Animator>();
    const std::string& now = a ? a->clipName() : std::string();
    // The old clip's end pose is set before the new clip's, so the new one wins on a part that
    // both move.
    if (!last_.empty() && last_ != now) apply(last_, 1.f);  // ended or replaced: its end pose stays
    if (!now.empty()) apply(now, a->normalizedTime());
    last_ = now;
}

}  // namespace gb
