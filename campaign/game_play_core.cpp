// GamePlayScript: start-up, the count-in, adverts, pause and resume, and leaving the scene.
#include <algorithm>

#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "campaign/game_play_script.h"
#include "campaign/scene_refs.h"
#include "core/progress.h"
#include "platform/scene/camera.h"
#include "platform/store/progress_store.h"

namespace gb {

namespace {
// An empty reference, or one whose object is gone, reads as none instead of being dereferenced.
Value pointOf(const ObjectRef& ref) {
    if (Object* o = ref.get()) return Value::of(o->position());
    return Value::none();
}
}  // namespace

// The strings are the names callers use: the reward count-ups pass "chengeText1",
// "updateTotalValues" and "UpdateTotalCashText" to their tweens as text, so a rename here must be
// matched there. The readings expose run state such as runLevel_ and payoutDue_ through getters
// alone.
void GamePlayScript::describe(ClassInfo& c) {
    c.op("ShowAds", &GamePlayScript::ShowAds);
    c.op("pausebuttonclicked", &GamePlayScript::pausebuttonclicked);
    c.op("Resume", &GamePlayScript::Resume);
    c.op("SettingssssClicked", &GamePlayScript::SettingssssClicked);
    c.op("StartGame", &GamePlayScript::StartGame);
    c.op("NextClicked", &GamePlayScript::NextClicked);
    c.op("RestartGame", &GamePlayScript::RestartGame);
    c.op("HomeClicked", &GamePlayScript::HomeClicked);
    c.op("ShowGameComplete", &GamePlayScript::ShowGameComplete);
    c.op("ShowAdGameComplete", &GamePlayScript::ShowAdGameComplete);
    c.op("GameCompleteFun", &GamePlayScript::GameCompleteFun);
    c.op("ShowGameOver", &GamePlayScript::ShowGameOver);
    c.op("ShowAdGameOver", &GamePlayScript::ShowAdGameOver);
    c.op("GameOverFun", &GamePlayScript::GameOverFun);
    c.op("RobotGameFail", &GamePlayScript::RobotGameFail);
    c.op("Khatam", &GamePlayScript::Khatam);
    c.op("FailetoStunt", &GamePlayScript::FailetoStunt);
    c.op("showFaildDial", &GamePlayScript::showFaildDial);
    c.op("ConvertToCar", &GamePlayScript::ConvertToCar);
    c.op("ChangeControls", &GamePlayScript::ChangeControls);
    c.op("UpdateTotalCash", &GamePlayScript::UpdateTotalCash);
    c.op("chengeText1", &GamePlayScript::chengeText1);
    c.op("updateTotalValues", &GamePlayScript::updateTotalValues);
    c.op("UpdateTotalCashText", &GamePlayScript::UpdateTotalCashText);
    c.op("DoubleCash", &GamePlayScript::DoubleCash);
    c.op("GiveDoubleCash", &GamePlayScript::GiveDoubleCash);
    c.op("ResetCarLastPoint", &GamePlayScript::ResetCarLastPoint);
    c.op("Respawncar", &GamePlayScript::Respawncar);
    c.op("ResetCar", &GamePlayScript::ResetCar);
    c.op("ABS", &GamePlayScript::ABS);
    c.op("ESP", &GamePlayScript::ESP);
    c.op("RepairCar", &GamePlayScript::RepairCar);
    c.op("LightsStatus", &GamePlayScript::LightsStatus);
    c.op("NoseClicked", &GamePlayScript::NoseClicked);
    c.field("Levelscash", &GamePlayScript::Levelscash);
    c.reading<GamePlayScript>("levelName", [](const GamePlayScript& g) { return Value::of(g.levelName); });
    c.reading<GamePlayScript>("startingGame",
                              [](const GamePlayScript& g) { return Value::of(g.loader.startingGame); });
    c.reading<GamePlayScript>("runLevel", [](const GamePlayScript& g) { return Value::of(g.runLevel_); });
    c.reading<GamePlayScript>("payoutDue", [](const GamePlayScript& g) { return Value::of(g.payoutDue_); });
    c.reading<GamePlayScript>("runMillis", [](const GamePlayScript& g) { return Value::of(g.runMillis_); });
    c.reading<GamePlayScript>("newRecord", [](const GamePlayScript& g) { return Value::of(g.newRecord_); });
    c.reading<GamePlayScript>("backLight", [](const GamePlayScript& g) {
        Object* o = g.backLight.get();
        return o ? Value::of(o->name()) : Value::none();
    });
    c.shared("resetcar", &GamePlayShared::resetcar);
    c.shared("doublecashstatus", &GamePlayShared::doublecashstatus);
    c.reading<GamePlayScript>("lastCheckpointPosition", [](const GamePlayScript& g) {
        return pointOf(g.game().shared<GamePlayShared>().lastCheckpointPosition);
    });
}

// Gives the loader a destination from the outset, so a StartGame that comes without one of the
// leaving buttons goes to "VehicleSelection".
void GamePlayScript::Awake() {
    levelName = "VehicleSelection";
}

void GamePlayScript::Start() {
    Game& g = game();
    // Quality level 5 keeps the colour effect; the others drop it, provided the scene has a main
    // camera.
    if (g.qualityLevel() != 5)
        if (Camera* cam = Camera::main(g)) cam->removeEffect("ColorCurves");
    ads::networkHideBannerSimple(g);
    auto& s = g.shared<GamePlayShared>();
    // The flags live in the game's shared state and not in this component, so they are cleared
    // before the two reward rows are tied to them; a value left from an earlier run must not count
    // as a reward in this one.
    s.doublecashstatus = false;
    s.resetcar = false;
    s.inst = this;
    registerRewardRow(g, RewardRow::DoubleCash, s.doublecashstatus, *this, &GamePlayScript::GiveDoubleCash);
    registerRewardRow(g, RewardRow::LevelRespawn, s.resetcar, *this, &GamePlayScript::Respawncar);
    g.setTimeScale(1);
    // Until something else sets it, the last checkpoint is the car's start position.
    s.lastCheckpointPosition = carStartpos;
    start(StartText());
    startedAt_ = g.time().time;
    // Vehicle and level are copied once for the whole run, since the payout and the record use
    // these copies. NextClicked raises the stored level before OnDestroy may pay: after completing
    // level 3 the store already says 4, yet the reward is still Levelscash[3]. Reading the store
    // at payout would pay for the wrong level.
    vehicle_ = progress::selectedCar(g.store());
    runLevel_ = progress::currentLevel(g.store());
    campaign::setText(levelText, "Level " + std::to_string(runLevel_));
    g.log().line("ADS");
}

// A routine spread over many frames: each digit stays for one second, so the controls appear about
// three seconds after Start, and only then is the end of the count-in stamped.
Routine GamePlayScript::StartText() {
    for (const char* digit : {"3", "2", "1"}) {
        campaign::setText(Starttext, digit);
        co_await seconds(1.0);
    }
    campaign::setActive(levelText, false);
    campaign::setActive(Starttext, false);
    campaign::setActive(Controls, true);
    countInEndedAt_ = game().time().time;
}

// Asks just one of the two sources: mediation when it has an advert loaded, otherwise the network.
void GamePlayScript::ShowAds() {
    if (ads::mediationIsAdLoad(game()))
        ads::mediationShowInterstitial(game());
    else
        ads::networkShowInterstitial(game());
}

void GamePlayScript::pausebuttonclicked() {
    game().log().line("Show zandor Ad");
    campaign::setActive(PauseDialouge, true);
    ShowAds();
    game().setTimeScale(0);
}

void GamePlayScript::Resume() {
    game().setTimeScale(1);
}

// Stops time as pausebuttonclicked does, but opens no panel and asks for no advert. Resume undoes
// either.
void GamePlayScript::SettingssssClicked() {
    game().setTimeScale(0);
}

// --- leaving: the progress-bar loader ---------------------------------------------------------------------

void GamePlayScript::StartGame() {
    // Callers set levelName first, because it is copied into the loader here and a later change
    // would not reach a load already begun. The bar itself is moved by Update.
    campaign::setActive(Loading, true);
    loader.target = levelName;
    loader.StartGame(*this);
}

void GamePlayScript::Update() {
    // Runs from the first frame, well before any StartGame, so updateBar has to cope with a loader
    // that is still idle.
    loader.updateBar(*this);
}

void GamePlayScript::NextClicked() {
    ShowAds();
    game().setTimeScale(1);
    const int next = progress::currentLevel(game().store()) + 1;
    // Stored before the load begins, so the scene that opens next already reads the new level.
    progress::setCurrentLevel(game().store(), next);
    levelName = "VehicleSelection";
    StartGame();
    // Past the last level the scene is also loaded directly, without waiting for the progress bar;
    // both routes lead to "VehicleSelection".
    if (next > kLevelCount) game().loadScene("VehicleSelection");
}

void GamePlayScript::RestartGame() {
    game().setTimeScale(1);
    ShowAds();
    // The stored level is left as it is, so the Start of the reloaded scene reads the same number
    // and the same level is played again.
    levelName = "Levels";
    StartGame();
}

void GamePlayScript::HomeClicked() {
    game().setTimeScale(1);
    ShowAds();
    // Same destination as NextClicked, but without raising the stored level.
    levelName = "VehicleSelection";
    StartGame();
}

}  // namespace gb
