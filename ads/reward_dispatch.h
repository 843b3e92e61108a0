// ads/reward_dispatch.h — the reward dispatch: turns a rewarded video watched to its end into the reward
// that the screen which started it is waiting for. Both ad managers run it from their reward handlers.
//
// One ordered table. Rows are tested in row order and only the first set flag whose screen is still there
// is served:
//
//   row  flag                               reward (on the screen's instance)      flag cleared
//   1    BusSelectionScript.unlockStatus    BusSelectionScript.Unlock_On_Videos()  after the call
//   2    GamePlayScript.doublecashstatus    GamePlayScript.GiveDoubleCash()        before the call
//   3    GamePlayScript.resetcar            GamePlayScript.Respawncar()            before the call
//   4    BusSelectionScript.giveCash        BusSelectionScript.AwardCash()         after the call
//   5    StoreScript.GiveReward             StoreScript.GiveCash()                 before the call
//   6    GameController.resetcarstatus      GameController.RespawnCar()            before the call
//
// A row is empty until its screen registers it, and an empty row is skipped. The flags stay the screens'
// own shared fields; the table only points at them. A flag that is set while its screen is gone (a video
// closed early in the garage, then a reward earned in a level) is cleared without effect, with one log
// line, and the dispatch goes on to the next row.
//
// How a screen takes part (the garage, say):
//
//     void BusSelectionScript::Awake() {           // where it publishes its instance
//         auto& s = game().shared<BusSelectionShared>();
//         s.instance = this;
//         registerRewardRow(game(), RewardRow::UnlockOnVideos, s.unlockStatus, *this,
//                           &BusSelectionScript::Unlock_On_Videos);
//         registerRewardRow(game(), RewardRow::AwardCash, s.giveCash, *this, &BusSelectionScript::AwardCash);
//     }
//     ...
//     ads->ShowRewardBasedVideo();                   // a manager reported a video ready and showed it
//     raiseRewardFlag(game(), RewardRow::UnlockOnVideos);  // sets unlockStatus, clears the other five
//
// Registering again (the next scene's screen) replaces the row's screen. Screens still reset their own
// flags when they start, as before.
#pragma once

#include <functional>

#include "platform/engine/game.h"

namespace gb {

enum class RewardRow : int {
    UnlockOnVideos = 1,   // BusSelectionScript.unlockStatus
    DoubleCash = 2,       // GamePlayScript.doublecashstatus
    LevelRespawn = 3,     // GamePlayScript.resetcar
    AwardCash = 4,        // BusSelectionScript.giveCash
    StoreCash = 5,        // StoreScript.GiveReward
    FreeRoamRespawn = 6,  // GameController.resetcarstatus
};
constexpr int kRewardRows = 6;

namespace detail {
void registerRewardRow(Game& game, RewardRow row, bool& flag, Component& screen,
                       std::function<void(Component&)> reward);
}

// Fills `row`: its flag (a shared field of the screen's class), the live screen, and its reward operation.
template <class T>
void registerRewardRow(Game& game, RewardRow row, bool& flag, T& screen, void (T::*reward)()) {
    detail::registerRewardRow(game, row, flag, screen,
                              [reward](Component& c) { (static_cast<T&>(c).*reward)(); });
}

// Sets `row`'s flag and clears the other rows' flags (one video plays at a time, so a video closed early
// never takes the reward of the next). An empty row logs one line and changes nothing.
void raiseRewardFlag(Game& game, RewardRow row);

// Serves the first set flag whose screen is live; returns its row number, or 0 when nothing was served.
int dispatchReward(Game& game);

}  // namespace gb
