// The garage: buying, selecting, rewarded videos and the rewards they pay.
#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "core/progress.h"
#include "core/progress_keys.h"
#include "core/wallet.h"
#include "frontend/bus_selection.h"
#include "platform/store/progress_store.h"

namespace gb {

static void setActive(const ObjectRef& ref, bool on) {
    if (Object* o = ref.get()) o->setActive(on);
}

// Nothing is charged here; this only decides which panel opens. Cash equal to the price is enough:
// 500 against a price of 500 opens the confirmation, 499 the not-enough-cash panel.
void BusSelectionScript::BuyButtonClicked() {
    const int price = priceOf(currentCar_);
    if (price < 0 || owned(currentCar_)) {
        game().log().f("garage: vehicle %d is not for sale", currentCar_);
        return;
    }
    if (cash(game().store()) < price) {
        setActive(NotEnoughCashDialog, true);
        ShowLockedButtons();
    } else {
        setActive(BuyDialog, true);
        HideLockedButtons();
    }
}

void BusSelectionScript::YesButtonClickedBuyDialog() {
    // Closed before any check, so every way out of this method leaves the confirmation shut.
    setActive(BuyDialog, false);
    // Looked up afresh, because the arrows still work while the dialog is open and the price seen
    // earlier may belong to another vehicle.
    const int price = priceOf(currentCar_);
    if (price < 0 || owned(currentCar_)) {
        // The player stepped to a vehicle that cannot be bought while the confirmation was open.
        game().log().f("garage: vehicle %d is not for sale", currentCar_);
        BusStatus(currentCar_);
        return;
    }
    ProgressStore& store = game().store();
    // The spend itself is the deciding test. Ownership is written only after it succeeds, so a
    // refused payment cannot hand over the vehicle.
    if (!spendCash(store, price)) {
        setActive(NotEnoughCashDialog, true);
        ShowLockedButtons();
        return;
    }
    progress::setVehicleOwned(store, currentCar_);
    showCash();
    showOwned();
}

void BusSelectionScript::NoButtonClickedBuyDialog() {
    setActive(BuyDialog, false);
    if (owned(currentCar_))
        BusStatus(currentCar_);
    else
        ShowLockedButtons();
}

void BusSelectionScript::OkButtonNotEnoughCash() {
    setActive(NotEnoughCashDialog, false);
    if (owned(currentCar_))
        BusStatus(currentCar_);
    else
        ShowLockedButtons();
}

void BusSelectionScript::SelectButtonClicked() {
    // A vehicle not yet owned goes into the purchase flow, and the stored selection stays as it
    // was.
    if (!owned(currentCar_)) {
        BuyButtonClicked();
        return;
    }
    // Stored before the advert and the loading screen, so whatever loads next finds the new
    // choice.
    progress::setSelectedCar(game().store(), currentCar_);
    ads::showInterstitialFromEither(game());
    setActive(Loading, true);
    ads::networkShowLeftNative(game());
    ads::networkShowRightNative(game());
}

void BusSelectionScript::ShowRewardedVideoVehicle() {
    if (ads::showRewardedFromEither(game())) raiseRewardFlag(game(), RewardRow::UnlockOnVideos);
}

void BusSelectionScript::VideoButtonClicked() {
    if (ads::showRewardedFromEither(game())) raiseRewardFlag(game(), RewardRow::AwardCash);
}

void BusSelectionScript::AwardCash() {
    addCash(game().store(), kCashAward);
    showCash();
}

// A count of 3 becomes 2 and the vehicle stays locked; a count of 1 becomes 0 and unlocks it in
// the same call. The credit goes to the vehicle on show when the reward arrives, even if the video
// was started for another.
void BusSelectionScript::Unlock_On_Videos() {
    ProgressStore& store = game().store();
    const std::string key = keys::vide(currentCar_);
    const int count = store.getInt(key);
    if (count >= 1) {
        store.setInt(key, count - 1);
        if (Text* t = vidText.get()) t->setText(std::to_string(count - 1));
    }
    // Read again after the decrement, so the last video and a counter that already stood at 0 take
    // the same path.
    if (store.getInt(key) <= 0) UnlockSelectedVehicle();
}

void BusSelectionScript::UnlockSelectedVehicle() {
    progress::setVehicleOwned(game().store(), currentCar_);
    showOwned();
}

// Only the store changes here; the panel keeps its old look until UnlockAll_Vehicles or the next
// BusStatus refreshes it.
void BusSelectionScript::Cheat() {
    for (int i = 1; i <= vehicleCount(); ++i) progress::setVehicleOwned(game().store(), i);
}

void BusSelectionScript::UnlockAll_Vehicles() {
    Cheat();
    showOwned();
}

}  // namespace gb
