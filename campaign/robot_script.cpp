/*
 * Sorts trigger contacts by tag and forwards the results to the live GamePlayScript, if there is
 * one.
 */
#include "campaign/robot_script.h"

#include "campaign/game_play_script.h"
#include "platform/engine/animator.h"

namespace gb {

void RobotScript::describe(ClassInfo& c) {
    c.op("ToCar", &RobotScript::ToCar);
    c.reading<RobotScript>("isfinish", [](const RobotScript& r) { return Value::of(r.isfinish_); });
}

void RobotScript::OnTriggerEnter(const Contact& contact) {
    if (contact.tag == "robot") {
        contact.other->setActive(false);
        // RobotFold reads this same parameter by default, so leaving it set keeps the parts in the
        // car's shape after the clip.
        if (Animator* a = get<Animator>()) a->setBool("flip", true);
        if (Object* second = object().child(1)) second->setActive(true);
    }
    if (contact.tag == "finish" && !isfinish_) {
        if (GamePlayScript* g =
                game().shared<GamePlayShared>().inst.live("GamePlayScript.inst.RobotGameFail"))
            g->RobotGameFail();
        // Set even when no controller was live, so a later "finish" contact does not try again.
        isfinish_ = true;
    }
}

void RobotScript::ToCar() {
    if (GamePlayScript* g = game().shared<GamePlayShared>().inst.live("GamePlayScript.inst.ConvertToCar"))
        g->ConvertToCar();
}

}  // namespace gb
