// GameController: what the challenges pay — the one-time bonuses, the tallies on the complete panel, the
// payouts, the quick payout of pickups and the double cash.
#include "campaign/scene_refs.h"
#include "core/wallet.h"
#include "core/wallet_label.h"
#include "freeroam/drift_script.h"
#include "freeroam/game_controller.h"
#include "platform/store/progress_store.h"

namespace gb {

using campaign::setActive;
using campaign::setText;

namespace {
// One length for every count-up here, and so also the delay before a tally pays, since the payout
// is the count-up's completion call.
constexpr float kCountUpSeconds = 1.0f;
constexpr int kFirstBonusCash = 1000;
constexpr int kCountBonusDiamonds = 10;
constexpr double kBannerSeconds = 4.0;

// The cast goes through long long because an int near its upper limit can round up as a float:
// 2147483647 becomes 2147483648, which no longer fits an int.
std::string wholeNumber(float v) {
    return std::to_string(static_cast<long long>(v));  // truncated toward zero
}
// A float holds whole numbers exactly only up to 2^24: a count-up's last value shows the exact sum.
std::string countUpText(float v, int target) {
    // With a target of 16777217 the tween can only end on 16777216.0f. That equals the target
    // converted to float, so the text is taken from the int and reads 16777217. Earlier values
    // fail the comparison and are just truncated.
    return v == static_cast<float>(target) ? std::to_string(target) : wholeNumber(v);
}
}  // namespace

// --- completion and bonuses ------------------------------------------------------------------------------

void GameController::completeRun(int reward) {
    // One reward feeds two separate claims: tallyDue_ guards the normal payout and
    // doubleAvailable_ guards DoubleCash, so using up one leaves the other open. No cash moves
    // here; the tally pays later, when its count-up completes or payDueTally is called.
    tallyReward_ = reward;
    tallyDue_ = true;
    doubleReward_ = reward;
    doubleAvailable_ = true;
    game().shared<DriftScriptShared>().isfinish = true;  // "finish" and "bomb" wait for the next run
    revivable_ = false;
    endRun(CourseRunResult::Outcome::Complete, {});
}

// The stored key is the paid mark: nonzero returns before anything is shown or paid, so the bonus
// is given once per key across sessions. The caller passes a key for its own challenge.
void GameController::firstBonus(std::string_view key) {
    ProgressStore& store = game().store();
    if (store.getInt(key) != 0) return;
    setActive(CheckpoinMode_UI, false);
    start(BonusCashRoutine());
    // Read before the payout, because this is where the count-up starts; afterwards the old
    // balance is gone from the store.
    const int a = cash(store);
    const int b = payoutWithTally(store, kFirstBonusCash);
    // UpdateTotalCashText compares against totalTarget_, so it has to hold the new end value
    // before the tween delivers its updates.
    totalTarget_ = b;
    game().tweens().value(*this, {.from = static_cast<float>(a),
                                  .to = static_cast<float>(b),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = "UpdateTotalCashText",
                                  .onComplete = {}});
    store.setInt(key, 1);
    showWallet();
}

// The counter rises on each call, even once the bonus is paid. With a threshold of 5, calls one to
// four only count and the fifth pays; from the sixth on, the equality test fails as well as the
// key test. A null logLine means no log entry.
void GameController::countBonus(std::string_view key, int& counter, int threshold, const char* logLine) {
    ProgressStore& store = game().store();
    ++counter;
    if (store.getInt(key) != 0 || counter != threshold) return;
    setActive(CheckpoinMode_UI, false);
    if (logLine) game().log().line(logLine);
    start(BonusDiamondsRoutine());
    setText(bonusdiamondsText, std::to_string(kCountBonusDiamonds));
    addDiamonds(store, kCountBonusDiamonds);
    setWalletLabel(totalDiamondsText, diamonds(store));
    store.setInt(key, 1);
}

// The co_await suspends only this routine, so the payout and its count-up carry on while the
// banner stays up for four seconds.
Routine GameController::BonusCashRoutine() {
    setActive(bonusCash, true);
    co_await seconds(kBannerSeconds);
    setActive(bonusCash, false);
}

Routine GameController::BonusDiamondsRoutine() {
    setActive(bonusDiamonds, true);
    co_await seconds(kBannerSeconds);
    setActive(bonusDiamonds, false);
}

// --- the tallies -------------------------------------------------------------------------------------------

void GameController::tally(const char* update, const char* complete, bool hideReadouts) {
    // The time trial passes false, as its completion has already hidden these readouts.
    if (hideReadouts) setActive(CheckpoinMode_UI, false);
    // Shows the balance as it stands now; while the tally is still due, that is the total without
    // this reward.
    setWalletLabel(TotalCashText, cash(game().store()));
    setActive(GameCompletePanel, true);
    setActive(DoubleCashButton, doubleAvailable_);
    if (!tallyDue_) return;  // paid already (a run started before the panel opened)
    // Counts from 0 to the reward and then calls the operation named by complete, which does the
    // paying. The name must therefore match the challenge, or the panel would count up a reward
    // that is never added.
    game().tweens().value(*this, {.from = 0,
                                  .to = static_cast<float>(tallyReward_),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = update,
                                  .onComplete = complete});
}

void GameController::GameComplete() {
    tally("chengeText", "UpdateTotalCash", true);
}

// The names ending in 1 form a parallel chain: chengeText1 counts the reward, UpdateTotalCash1
// pays it and UpdateTotalCashText1 counts the total. Each ends in the same shared code as its
// plain counterpart.
void GameController::GameCompleteTime() {
    tally("chengeText1", "UpdateTotalCash1", false);
    invoke("ShowAds", 1.0f);
}

void GameController::GameCompleteParkour() {
    invoke("ShowAds", 1.0f);
    tally("chengeText", "UpdateTotalCash", true);
    setActive(envCash, true);
}

void GameController::GameCompleteDrift() {
    invoke("ShowAds", 1.0f);
    // Drawn after the run is over; the reward being tallied was already copied into tallyReward_,
    // so a new rand cannot change it.
    rand = GetRandom(0, kRoadCourses);
    game().shared<GameControllerShared>().driftingVal = 1;  // the next drift run can be won
    isTaskComplete = false;
    setActive(driftmode_UI, false);
    tally("chengeTextdrift", "UpdateTotalCashDrift", true);
}

void GameController::chengeText(float val) {
    setText(RewardCashText, countUpText(val, tallyReward_));
}
void GameController::chengeText1(float val) {
    chengeText(val);
}
void GameController::chengeTextdrift(float val) {
    chengeText(val);
}

// All three total callbacks read the one totalTarget_, so whoever starts a total count-up sets it
// first.
void GameController::UpdateTotalCashText(float val) {
    setText(TotalCashText, countUpText(val, totalTarget_));
}
void GameController::UpdateTotalCashText1(float val) {
    UpdateTotalCashText(val);
}
void GameController::UpdateTotalCashTextDrift(float val) {
    UpdateTotalCashText(val);
}

// Uses quickTarget_ rather than totalTarget_, so a quick payout and a tally can count at the same
// time without changing each other's end value. It also writes a different label, totalCashText.
void GameController::updatekro(float val) {
    setText(totalCashText, countUpText(val, quickTarget_));
}

// --- payouts
// -------------------------------------------------------------------------------------------------

void GameController::payTally(const char* totalUpdate, bool countUp) {
    // Both the count-up's completion and payDueTally arrive here. The first one pays and clears
    // the flag; the later one finds it false and leaves, so a reward is not paid twice.
    if (!tallyDue_) return;
    tallyDue_ = false;
    ProgressStore& store = game().store();
    const int a = cash(store);
    const int b = payoutWithTally(store, tallyReward_);
    showWallet();
    if (!countUp || !totalUpdate) return;
    totalTarget_ = b;
    game().tweens().value(*this, {.from = static_cast<float>(a),
                                  .to = static_cast<float>(b),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = totalUpdate,
                                  .onComplete = {}});
}

// Settles an outstanding tally at once, without a count-up, for when the panel's own count-up has
// not paid it yet.
void GameController::payDueTally() {
    payTally(nullptr, false);
}

void GameController::UpdateTotalCash() {
    payTally("UpdateTotalCashText", true);
}

void GameController::UpdateTotalCash1() {
    payTally("UpdateTotalCashText1", true);
}

void GameController::UpdateTotalCashDrift() {
    // Tested here as well because payTally clears the flag and returns nothing; without this line
    // the tween below would also run when there was nothing to pay.
    if (!tallyDue_) return;
    payTally(nullptr, false);
    // The drift payout does not count up: the panel's total stands at the new balance for the second.
    const int b = cash(game().store());
    totalTarget_ = b;
    game().tweens().value(*this, {.from = static_cast<float>(b),
                                  .to = static_cast<float>(b),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = "UpdateTotalCashTextDrift",
                                  .onComplete = {}});
}

// Pays immediately and animates afterwards: the store holds the new balance before the first
// update, so an interrupted count-up loses no cash. It leaves tallyDue_ alone, so a pending tally
// remains payable.
void GameController::UpdateTotalGameCash(int newcash) {
    if (AudioSource* a = completeSound.get()) a->play();
    ProgressStore& store = game().store();
    const int a = cash(store);
    const int b = addCash(store, newcash);
    setWalletLabel(totalDiamondsText, diamonds(store));
    quickTarget_ = b;
    game().tweens().value(*this, {.from = static_cast<float>(a),
                                  .to = static_cast<float>(b),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = "updatekro",
                                  .onComplete = {}});
}

void GameController::DoubleCash() {
    if (!doubleAvailable_) return;  // once per completed run
    // Cleared before the payout, so a second press returns at the guard even if the button is
    // still on screen.
    doubleAvailable_ = false;
    setActive(DoubleCashButton, false);  // back with the next run's tally
    UpdateTotalGameCash(saturatingAdd(doubleReward_, doubleReward_));
}

}  // namespace gb
