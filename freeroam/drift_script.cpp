/*
 * Turns what happens to the car into game progress. Each physics step feeds the drift score, while
 * trigger and collision contacts are sorted by tag into checkpoints, offers, pickups and failures.
 * Passing a checkpoint reveals the next one, and reaching the run's total leads through
 * completionDispatch to the controller method that finishes the current mode. Progress lives in
 * DriftScriptShared and GameControllerShared, which GameController::beginRun resets, so a run has
 * to begin there. Short effects run as routines, and OnDisable tidies up after those that are cut
 * off.
 */
#include "freeroam/drift_script.h"

#include <cmath>

#include "campaign/scene_refs.h"
#include "campaign/vehicle_link.h"
#include "core/vehicle_manager.h"
#include "core/wallet.h"
#include "freeroam/game_controller.h"
#include "platform/scene/effects.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

using campaign::setActive;
using campaign::setText;

namespace {
constexpr double kCameraShot = 4.0;
// Seconds. The flash and its rest add up to 1.0, the same as kEffect, so startFlash and
// ShowParticle switch the point effect off at about the same time.
constexpr double kFlash = 0.2, kFlashRest = 0.8, kEffect = 1.0;
constexpr float kEffectBelow = 8;
}  // namespace

void DriftScript::describe(ClassInfo& c) {
    c.op("CheckPointsDispaly", &DriftScript::CheckPointsDispaly);
    c.shared("driftdistance", &DriftScriptShared::driftdistance);
    c.shared("nextPoint", &DriftScriptShared::nextPoint);
    c.shared("isfinish", &DriftScriptShared::isfinish);
}

void DriftScript::Awake() {
    // Scoring needs a VehicleController on the same object; without one no step is added and the
    // drift score does not move.
    if (auto* vc = object().get<VehicleController>()) {
        vc->addPhysicsStep(this, [this](VehicleController& v, float) {
            VehicleWheel* w = v.rearRightWheel();
            // The rear right wheel alone stands for the car's slide. Off the ground its slip
            // counts as zero, so a jump earns nothing.
            driftMeter(v, w && w->contact.grounded ? w->contact.sidewaysSlip : 0.0f);
        });
    }
}

// Works out the slide from the sideways slip `s`. With a slip of 0.4 and a factor of 1 the angle
// is 0.3, driftdistance becomes 30 and driftAdd grows by 0.6. The amount is added per physics step
// without regard to the step's length, so changing the physics rate changes how fast a target is
// reached.
void DriftScript::driftMeter(VehicleController& vehicle, float s) {
    Game& g = game();
    auto& d = g.shared<DriftScriptShared>();
    auto& c = g.shared<GameControllerShared>();
    vehicle.drifting = std::fabs(s) > kDriftingSlip;
    if (vehicle.speed > kMinSpeed) {
        vehicle.driftAngle = s * 0.75f;
        d.driftdistance = std::fabs(s * 0.75f * c.driftingVal * 100.0f);
        c.driftAdd += std::fabs(2.0f * c.driftingVal * vehicle.driftAngle);
    } else {
        // At kMinSpeed or below nothing is scored, and the points gathered so far stay.
        vehicle.driftAngle = 0;
    }
}

void DriftScript::Start() {
    game().shared<DriftScriptShared>().isfinish = false;
    game().shared<DriftScriptShared>().nextPoint = 1;
    gameController = game().findObjectOfType<GameController>();
}

GameController* DriftScript::controller(const char* what) {
    // Looked up again if Start found no controller. Callers still test the result for null; `what`
    // names the use that needed it.
    if (!gameController) gameController = game().findObjectOfType<GameController>();
    return gameController.live(what);
}

void DriftScript::OnDisable() {
    // A respawn, a reset, a skip or a course set-up cut the shot, the flash and the effect short.
    if (shots_ > 0) vehicle_link::setCinematic(game(), false);
    if (flashes_ > 0) setActive(flashImage, false);
    if (flashes_ > 0 || particles_ > 0) setActive(PointEffect, false);
    // The routines raise these counters when they begin and lower them when they end. One that is
    // cut off never gets to lower its counter, so they are zeroed here.
    shots_ = flashes_ = particles_ = 0;
}

void DriftScript::CheckPointsDispaly() {
    const auto& c = game().shared<GameControllerShared>();
    setText(CheckPointCountText,
            std::to_string(c.currentPoint) + " / " + std::to_string(c.Total_checkPoints));
}

void DriftScript::OnTriggerEnter(const Contact& contact) {
    Game& g = game();
    Object& other = *contact.other;
    const std::string_view tag = contact.tag;
    auto& d = g.shared<DriftScriptShared>();
    if (tag == "water") {
        GameController* gc = controller("DriftScript.gameController.carPosition");
        Object* car = VehicleManagerScript::selectedCar(g);
        if (gc && car) {
            // Falling into water does not end the run: the car is stopped and moved while switched
            // off, then comes back at carPosition, or where it was if that is not set.
            car->setActive(false);
            vehicle_link::setVelocity(*car, {});
            if (Object* to = gc->carPosition.get()) car->setPose(to->position(), to->rotation());
            car->setActive(true);
        }
    }
    // isfinish lets the first failure through and ignores later ones until beginRun clears it.
    if (tag == "finish" && !d.isfinish) {
        if (GameController* gc = controller("DriftScript.gameController.FailetoStunt")) {
            // FailetoStunt takes no reason, so it is noted beforehand.
            gc->noteFailReason("the car fell off the course");
            gc->FailetoStunt();
        }
        d.isfinish = true;
    }
    if (tag == "diamond") {
        other.setActive(false);
        addDiamonds(g.store(), 1);
        if (GameController* gc = controller("DriftScript.gameController.UpdateDiamond")) gc->UpdateDiamond();
    }
    if (tag == "cash") start(Cash(other.ref()));
    // The offers use the controller already found and are skipped silently without one.
    if (GameController* gc = gameController.get()) {
        if (tag == "stuntmode") gc->ShowStuntMode();
        if (tag == "parkour") gc->ShowParkourMode();
        if (tag == "timemode") gc->ShowTimeTrialMode();
        if (tag == "CheckPoints") gc->ShowCheckPointsMode();
        if (tag == "driftCheckpoint") gc->ShowDriftMode();
    }
    if (tag == "completeCheckpoints") other.setActive(false);
    if (tag == "checkpoint") checkpoint(other);
    if (tag == "action") start(changecam());
}

// Moves the revive point, reveals the next checkpoint, hides this one and counts it. On a course
// with 3 children nextPoint goes from 1 to 2 to 3; at the last checkpoint 3 < 3 fails and nothing
// more is revealed.
void DriftScript::checkpoint(Object& volume) {
    Game& g = game();
    auto& c = g.shared<GameControllerShared>();
    auto& d = g.shared<DriftScriptShared>();
    GameController* gc = controller("DriftScript.gameController.checkpoint");
    if (gc) gc->checkpointPassed(volume);
    if (AudioSource* a = PointSound.get()) a->play();
    if (d.nextPoint < c.TotalChilds)
        if (Object* course = c.SelectedPoint.get()) {
            if (Object* next = course->child(static_cast<size_t>(d.nextPoint))) next->setActive(true);
            ++d.nextPoint;
        }
    start(ShowParticle(volume.ref()));
    start(startFlash());
    // A parkour checkpoint goes away together with its parent object; in other modes the volume
    // alone is hidden.
    if (c.isparkour && volume.parent())
        volume.parent()->setActive(false);
    else
        volume.setActive(false);
    // The count goes up only when the label is set, and the completion test below depends on that
    // count.
    if (CheckPointCountText) {
        ++c.currentPoint;
        CheckPointsDispaly();
    }
    if (c.currentPoint == c.Total_checkPoints) completionDispatch();
}

// The order of the tests picks the mode: parkour, then time, then whatever is not a drift, which
// takes in stunt runs as well as checkpoint runs. A drift is judged last by its score: with a
// target of 500, a score of 500 completes it and 499 fails it.
void DriftScript::completionDispatch() {
    Game& g = game();
    auto& c = g.shared<GameControllerShared>();
    auto& d = g.shared<DriftScriptShared>();
    GameController* gc = controller("DriftScript.gameController.completion");
    if (c.isparkour) {
        g.log().line("PArkour Mode Complete");
        d.nextPoint = 1;
        if (gc) gc->_ParkourModeGameComplete();
    } else if (c.isTimemode) {
        g.log().line("Time Mode complete");
        if (gc) gc->_TimeTrialGameComplete();
        d.nextPoint = 1;
    } else if (!c.isDrifting) {
        d.nextPoint = 1;
        if (gc) gc->_ChechpointGameComplete();
    } else if (c.driftAdd >= c.TotalDriftToComplete) {
        if (gc) gc->_DriftGameComplete();
        d.nextPoint = 1;
        g.log().line("Drift Mode complete");
    } else {
        g.log().line("Drift Mode Failed ...");
        if (gc) gc->FaildtoCompleteDrift();
        d.nextPoint = 1;
    }
}

void DriftScript::OnTriggerExit(const Contact& contact) {
    // Leaving an offer's volume closes the offer that OnTriggerEnter opened for the same tag.
    GameController* gc = gameController.get();
    if (!gc) return;
    const std::string_view tag = contact.tag;
    if (tag == "CheckPoints") gc->HideCheckPointsMode();
    if (tag == "driftCheckpoint") gc->HideDriftMode();
    if (tag == "timemode") gc->HideTimeTrialMode();
    if (tag == "parkour") gc->HideParkourMode();
    if (tag == "stuntmode") gc->HideStuntMode();
}

void DriftScript::OnCollisionEnter(const Contact& contact) {
    Game& g = game();
    auto& d = g.shared<DriftScriptShared>();
    // A bomb touched after the run has already failed has no effect, not even the blast.
    if (contact.tag != "bomb" || d.isfinish) return;
    if (Object* blast = blastEffect.get()) {
        if (Object* copy = g.instantiate(*blast, contact.other->position(), Quat::identity())) {
            if (!copy->get<RemoveAfter>()) {
                float life = 3;
                // The copy lives until its last particles are gone: a duration of 2 s and a
                // lifetime of 1.5 s give 3.5 s. Without a particle effect it stays 3 s.
                if (auto* fx = copy->getInChildren<ParticleEffect>(true)) life = fx->duration + fx->lifetime;
                copy->add<RemoveAfter>().seconds = life;
            }
            // Switched on after `seconds` is set, because RemoveAfter::OnEnable uses that value to
            // time the removal.
            copy->setActive(true);
        }
    }
    if (GameController* gc = controller("DriftScript.gameController.FailetoStunt")) {
        gc->noteFailReason("the car hit a bomb");
        gc->FailetoStunt();
    }
    d.isfinish = true;
}

// --- routines
// ------------------------------------------------------------------------------------------------

Routine DriftScript::ShowParticle(ObjectRef point) {
    ++particles_;
    if (Object* fx = PointEffect.get()) {
        fx->setActive(true);
        if (Object* p = point.get()) {
            Vec3 at = p->position();
            // The effect starts below the checkpoint: one at height 10 puts it at height 2.
            at.y -= kEffectBelow;
            fx->setPosition(at);
        }
    }
    co_await seconds(kEffect);
    setActive(PointEffect, false);
    --particles_;
}

Routine DriftScript::Cash(ObjectRef pickup) {
    Object* p = pickup.get();
    if (!p) co_return;
    // Hidden before any wait, so the same pickup cannot be collected again at once.
    p->setActive(false);
    GameController* gc = controller("DriftScript.gameController.UpdateTotalGameCash");
    if (gc) {
        gc->UpdateTotalGameCash(kPickupCash);
        // The car may be switched off during the wait, which would cut this routine short and
        // leave the pickup hidden.
        gc->returnPickupLater(*p, kPickupReturn);  // the wait runs on the controller
        co_return;
    }
    co_await seconds(kPickupReturn);
    // The reference is resolved again because the pickup may have been destroyed during the wait.
    if (Object* back = pickup.get()) back->setActive(true);
}

Routine DriftScript::startFlash() {
    ++flashes_;
    setActive(flashImage, true);
    co_await seconds(kFlash);
    setActive(flashImage, false);
    co_await seconds(kFlashRest);
    setActive(PointEffect, false);
    --flashes_;
}

Routine DriftScript::changecam() {
    // Stays raised for the length of the shot, which tells OnDisable to give the normal camera
    // back if the car is switched off meanwhile.
    ++shots_;
    vehicle_link::setCinematic(game(), true);
    co_await seconds(kCameraShot);
    vehicle_link::setCinematic(game(), false);
    --shots_;
}

// --- explosion copies
// ------------------------------------------------------------------------------------------

void RemoveAfter::describe(ClassInfo& c) {
    // OnEnable schedules the removal by this name, so the two strings have to match.
    c.op("Remove", &RemoveAfter::Remove);
    c.field("seconds", &RemoveAfter::seconds);
}

void RemoveAfter::OnEnable() {
    // Switching the copy off and on again while a removal is pending does not schedule a second
    // one.
    if (!isInvoking("Remove")) invoke("Remove", seconds);
}

void RemoveAfter::Remove() {
    game().destroy(object());
}

}  // namespace gb
