/*
 * Turns the car's trigger and collision contacts into checkpoint effects, camera shots, and win or
 * fail calls on the scene's GamePlayScript. Two flags let each activation report one completion
 * and one fail, and OnEnable clears them. Timed effects run as routines counted while under way,
 * so that OnDisable can undo whatever they left switched on.
 */
#include "campaign/point_script.h"

#include "campaign/game_play_script.h"
#include "campaign/scene_refs.h"
#include "campaign/vehicle_link.h"
#include "core/vehicle_manager.h"

namespace gb {

void pointScript::describe(ClassInfo& c) {
    c.op("STOP_CAR", &pointScript::STOP_CAR);
    c.op("GameOVER", &pointScript::GameOVER);
    c.op("GameOverCall", &pointScript::GameOverCall);
    c.reading<pointScript>("isfinish", [](const pointScript& p) { return Value::of(p.isfinish_); });
    c.reading<pointScript>("isComplete", [](const pointScript& p) { return Value::of(p.isComplete_); });
    c.shared("over", &pointScriptShared::over);
}

void pointScript::OnEnable() {
    isfinish_ = false;
    isComplete_ = false;
    // Looked up on each activation, so the handle is fresh after a respawn or reset.
    gm = game().findObjectOfType<GamePlayScript>();
}

void pointScript::OnDisable() {
    // A count above zero means a routine was cut off before its own clean-up. With none under way,
    // the camera and the flash are left untouched.
    if (shots_ > 0) vehicle_link::setCinematic(game(), false);
    if (flashes_ > 0) {
        campaign::setActive(flashImage, false);
        campaign::setActive(PointEffect, false);
    }
    // The interrupted routines never reach their own decrements, so the counts are zeroed here;
    // otherwise the next disable would undo effects that are not running.
    shots_ = flashes_ = 0;
}

void pointScript::OnTriggerEnter(const Contact& contact) {
    Object& volume = *contact.other;
    const std::string_view tag = contact.tag;
    if (tag == "checkpoint") {
        if (Object* fx = PointEffect.get()) {
            fx->setActive(true);
            Vec3 p = volume.position();
            fx->setPosition({p.x, p.y - 0.6f, p.z});
        }
        start(startFlash());
        // Switching the volume off keeps the same checkpoint from firing twice. The reference
        // stored next still points to it, so its position can serve later.
        volume.setActive(false);
        game().shared<GamePlayShared>().lastCheckpointPosition = volume.ref();
    }
    if (tag == "action") start(changecam());
    if (tag == "complete" && !isComplete_) {
        game().log().line("Complete....");
        volume.setActive(false);
        isComplete_ = true;
        if (GamePlayScript* g = gm.live("pointScript.gm.ShowGameComplete")) g->ShowGameComplete();
        // The car drives on for one second after the win before STOP_CAR makes it kinematic.
        invoke("STOP_CAR", 1.0f);
    }
    if (tag == "finish" && !isfinish_) {
        if (GamePlayScript* g = gm.live("pointScript.gm.FailetoStunt")) {
            // The reason is noted before the fail is reported, so it is already in place when
            // FailetoStunt runs.
            g->noteFailReason("the car left the track");
            g->FailetoStunt();
        }
        isfinish_ = true;
    }
}

void pointScript::OnCollisionEnter(const Contact& contact) {
    // Shares isfinish_ with the "finish" volumes, so a bomb hit after leaving the track neither
    // explodes nor reports a second fail.
    if (contact.tag != "bomb" || isfinish_) return;
    if (Object* blast = blastEffect.get()) {
        if (Object* copy = game().instantiate(*blast, contact.other->position(), Quat::identity()))
            copy->setActive(true);
    }
    if (GamePlayScript* g = gm.live("pointScript.gm.FailetoStunt")) {
        g->noteFailReason("the car hit a bomb");
        g->FailetoStunt();
    }
    isfinish_ = true;
}

Routine pointScript::startFlash() {
    ++flashes_;
    campaign::setActive(flashImage, true);
    co_await seconds(0.2);
    campaign::setActive(flashImage, false);
    // The effect outlasts the flash: 0.2 s plus this 1.0 s makes 1.2 s in all.
    co_await seconds(1.0);
    campaign::setActive(PointEffect, false);
    --flashes_;
}

Routine pointScript::changecam() {
    // A count and not a flag, because "action" volumes stay active and a second shot can begin
    // before the first ends.
    ++shots_;
    vehicle_link::setCinematic(game(), true);
    co_await seconds(4.0);
    vehicle_link::setCinematic(game(), false);
    --shots_;
}

void pointScript::STOP_CAR() {
    if (Object* car = VehicleManagerScript::selectedCar(game())) vehicle_link::setKinematic(*car, true);
}

void pointScript::GameOVER() {
    game().shared<pointScriptShared>().over = true;
}

void pointScript::GameOverCall() {
    game().log().line("Game OVER Called");
    auto& s = game().shared<pointScriptShared>();
    // The mark is used up by the call below, so repeated calls show game over once per GameOVER.
    if (!s.over) return;
    if (GamePlayScript* g = gm.live("pointScript.gm.ShowGameOver")) g->ShowGameOver();
    s.over = false;
}

}  // namespace gb
