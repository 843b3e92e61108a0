// GamePlayScript: the revive and its respawn, the free reset, the driving aids, repair, lights and nitro.
#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "campaign/game_play_script.h"
#include "campaign/level_path.h"
#include "campaign/levels_handler_script.h"
#include "campaign/scene_refs.h"
#include "campaign/vehicle_link.h"
#include "core/vehicle_manager.h"
#include "extras/vehicle_nitro.h"

namespace gb {

namespace {
void colourAid(const Handle<Image>& image, bool on) {
    if (Image* im = image.get()) im->color = on ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
}
}  // namespace

void GamePlayScript::ResetCarLastPoint() {
    Game& g = game();
    if (!ads::mediationIsRewardedVideoAvailable(g)) return;
    ads::mediationShowRewardedVideo(g);
    raiseRewardFlag(g, RewardRow::LevelRespawn);  // sets resetcar, clears every other screen's flag
}

// The panels and the button are put back before the car is looked up, so they change even when
// there is no car; the result then stays Failed.
void GamePlayScript::Respawncar() {
    Game& g = game();
    campaign::setInteractable(ReviveButton, true);
    campaign::setActive(Controls, true);
    campaign::setActive(GameFailStuntPanel, false);
    Object* car = VehicleManagerScript::selectedCar(g);
    if (!car) {
        g.log().line("GamePlayScript: no car to respawn");
        return;
    }
    car->setActive(false);
    // Releases the freeze set by showFaildDial. The car is inactive from here until its new pose
    // is set, so it comes back on already in place.
    vehicle_link::setKinematic(*car, false);
    vehicle_link::setVelocity(*car, {});
    // With no live respawn point the car keeps the pose it crashed in, but is still released and
    // reactivated.
    if (Object* point = g.shared<GamePlayShared>().lastCheckpointPosition.live("the respawn point")) {
        car->setPosition(point->position());
        car->setRotation(point->rotation());
    }
    car->setActive(true);
    // A completed result is kept. startedAt_ is untouched, so the seconds of a revived run include
    // the time before the crash.
    if (result_.outcome == RunResult::Outcome::Failed) result_ = {};  // revived: the run goes on
}

void GamePlayScript::ResetCar() {
    Object* car = VehicleManagerScript::selectedCar(game());
    if (!car) return;
    car->setActive(false);
    vehicle_link::setVelocity(*car, {});
    // Upright where it stands, facing along the road there (world +Z would put it across a curve). A scene
    // without a level's way keeps the old rule: the quaternion's components (each within −1 … 1) read as
    // Euler degrees, upright and facing world +Z.
    LevelsHandlerScript* handler = game().findObjectOfType<LevelsHandlerScript>();
    Object* layout = handler ? handler->layout() : nullptr;
    if (LevelPath* path = layout ? layout->get<LevelPath>() : nullptr) {
        car->setRotation(path->trackRotationAt(car->position()));
    } else {
        const Quat q = car->rotation();
        car->setRotation(Quat::euler(q.x, q.y, q.z));
    }
    car->setActive(true);
}

void GamePlayScript::ABS() {
    game().log().line("ABS");
    // The colour follows the state the toggle returns, so the button keeps no copy of its own.
    colourAid(abs, vehicle_link::toggleAbs(game()));
}

void GamePlayScript::ESP() {
    colourAid(esp, vehicle_link::toggleEsp(game()));
}

void GamePlayScript::RepairCar() {
    if (Object* car = VehicleManagerScript::selectedCar(game())) vehicle_link::requestRepair(*car);
}

void GamePlayScript::LightsStatus(bool status) {
    if (Object* lights = backLight.get()) lights->setActive(status);
}

void GamePlayScript::NoseClicked(bool chek) {
    // A press only sets the shared flag; a release clears it first and then also calls StopNos on
    // the live nitro, if there is one.
    auto& nitro = game().shared<VehicleNitroShared>();
    nitro.IsNitro = chek;
    if (!chek)
        if (VehicleNitro* n = nitro.inst.live("VehicleNitro.inst.StopNos")) n->StopNos();
}

}  // namespace gb
