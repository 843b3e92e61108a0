// GamePlayScript: the level's reward — count-up, payout, double cash through a rewarded video — and the
// reward dispatch's two level rows.
#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "campaign/game_play_script.h"
#include "campaign/scene_refs.h"
#include "core/records.h"
#include "core/wallet.h"
#include "core/wallet_label.h"
#include "platform/store/progress_store.h"

namespace gb {

namespace {
constexpr float kCountUpSeconds = 1.0f;

std::string wholeNumber(float v) {
    return std::to_string(static_cast<long long>(v));  // truncated toward zero
}
}  // namespace

int GamePlayScript::rewardOf(int level, const char* what) const {
    if (level < 0 || level >= static_cast<int>(Levelscash.size())) {
        game().log().f("GamePlayScript: level %d has no reward; %s skipped", level, what);
        return -1;
    }
    return Levelscash[static_cast<size_t>(level)];
}

void GamePlayScript::UpdateTotalCash() {
    const int reward = rewardOf(runLevel_, "the count-up");
    if (reward < 0) {
        payoutDue_ = false;
        return;
    }
    game().tweens().value(*this, {.from = 0,
                                  .to = static_cast<float>(reward),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = "chengeText1",
                                  .onComplete = "updateTotalValues"});
}

void GamePlayScript::chengeText1(float val) {
    campaign::setText(RewardCash, wholeNumber(val));
}

void GamePlayScript::updateTotalValues() {
    payReward(true);
}

void GamePlayScript::payReward(bool countUp) {
    payoutDue_ = false;
    // The record goes with the payout: both are written in this frame, so one commit saves them together.
    if (runMillis_ >= 0) newRecord_ = records::offerRun(game().store(), runLevel_, runMillis_, vehicle_);
    const int reward = rewardOf(runLevel_, "the payout");
    if (reward < 0) return;
    const int old = cash(game().store());
    const int now = payoutWithTally(game().store(), reward);
    if (!countUp) return;
    countTotalUp(old, now);
}

void GamePlayScript::countTotalUp(int from, int to) {
    totalTarget_ = to;
    game().tweens().value(*this, {.from = static_cast<float>(from),
                                  .to = static_cast<float>(to),
                                  .duration = kCountUpSeconds,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = "UpdateTotalCashText",
                                  .onComplete = {}});
}

void GamePlayScript::UpdateTotalCashText(float val) {
    // A float holds whole numbers exactly only up to 2^24: the count-up's last value shows the exact total.
    if (val == static_cast<float>(totalTarget_))
        setWalletLabel(TotalCashText, totalTarget_);
    else
        campaign::setText(TotalCashText, wholeNumber(val));
}

void GamePlayScript::OnDestroy() {
    // Left (or quit) after completing the level but before the count-up paid: the reward is paid now.
    if (!payoutDue_) return;
    game().log().f("GamePlayScript: level %d reward paid on leaving", runLevel_);
    payReward(false);
}

void GamePlayScript::DoubleCash() {
    Game& g = game();
    if (!ads::showRewardedFromEither(g)) return;
    raiseRewardFlag(g, RewardRow::DoubleCash);  // sets doublecashstatus, clears every other screen's flag
}

void GamePlayScript::GiveDoubleCash() {
    const int reward = rewardOf(runLevel_, "the double cash");
    if (reward < 0) return;
    const int old = cash(game().store());
    const int now = payoutWithTally(game().store(), saturatingAdd(reward, reward));
    countTotalUp(old, now);
    campaign::setActive(doubleCashbtn, false);
}

}  // namespace gb
