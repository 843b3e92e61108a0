// The garage: opening, stepping through the vehicles and the status display.
#include "frontend/bus_selection.h"

#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "core/progress.h"
#include "core/progress_keys.h"
#include "core/wallet.h"
#include "core/wallet_label.h"
#include "platform/store/progress_store.h"

namespace gb {

// The strings are the names under which these members are reached from outside, so renaming a C++
// method does not rename its operation. currentCar is exposed through a read-only lambda, since
// changing it directly would bypass the model and status updates.
void BusSelectionScript::describe(ClassInfo& c) {
    c.op("HideAllVehicles", &BusSelectionScript::HideAllVehicles);
    c.op("LeftClicked", &BusSelectionScript::LeftClicked);
    c.op("RightClicked", &BusSelectionScript::RightClicked);
    c.op("BusStatus", &BusSelectionScript::BusStatus);
    c.op("BuyButtonClicked", &BusSelectionScript::BuyButtonClicked);
    c.op("YesButtonClickedBuyDialog", &BusSelectionScript::YesButtonClickedBuyDialog);
    c.op("NoButtonClickedBuyDialog", &BusSelectionScript::NoButtonClickedBuyDialog);
    c.op("OkButtonNotEnoughCash", &BusSelectionScript::OkButtonNotEnoughCash);
    c.op("HideLockedButtons", &BusSelectionScript::HideLockedButtons);
    c.op("ShowLockedButtons", &BusSelectionScript::ShowLockedButtons);
    c.op("SelectButtonClicked", &BusSelectionScript::SelectButtonClicked);
    c.op("ShowRewardedVideoVehicle", &BusSelectionScript::ShowRewardedVideoVehicle);
    c.op("VideoButtonClicked", &BusSelectionScript::VideoButtonClicked);
    c.op("AwardCash", &BusSelectionScript::AwardCash);
    c.op("Unlock_On_Videos", &BusSelectionScript::Unlock_On_Videos);
    c.op("UnlockSelectedVehicle", &BusSelectionScript::UnlockSelectedVehicle);
    c.op("Cheat", &BusSelectionScript::Cheat);
    c.op("UnlockAll_Vehicles", &BusSelectionScript::UnlockAll_Vehicles);
    c.op("BackButtonClicked", &BusSelectionScript::BackButtonClicked);
    c.op("LoadlEvel", &BusSelectionScript::LoadlEvel);
    c.field("busPrices", &BusSelectionScript::busPrices);
    c.reading<BusSelectionScript>("currentCar",
                                  [](const BusSelectionScript& s) { return Value::of(s.currentCar()); });
    c.shared("currentVehicle", &BusSelectionShared::currentVehicle);
    c.shared("unlockStatus", &BusSelectionShared::unlockStatus);
    c.shared("giveCash", &BusSelectionShared::giveCash);
}

// A reference that resolves to nothing is skipped, so a scene lacking one of these objects still
// runs the rest of the garage.
static void setActive(const ObjectRef& ref, bool on) {
    if (Object* o = ref.get()) o->setActive(on);
}

static void setText(const Handle<Text>& ref, std::string value) {
    if (Text* t = ref.get()) t->setText(std::move(value));
}

void BusSelectionScript::Awake() {
    ProgressStore& store = game().store();
    ads::networkShowBannerSimple(game());

    BusSelectionShared& s = shared(game());
    // Both flags are lowered before the reward rows are registered, so a reward left over from an
    // earlier visit is not paid on opening.
    s.giveCash = false;
    s.unlockStatus = false;
    s.instance = this;
    registerRewardRow(game(), RewardRow::UnlockOnVideos, s.unlockStatus, *this,
                      &BusSelectionScript::Unlock_On_Videos);
    registerRewardRow(game(), RewardRow::AwardCash, s.giveCash, *this, &BusSelectionScript::AwardCash);

    progress::setSelectedCar(store, 1);
    // Without this guard each opening would restore the counters that watched videos have lowered.
    // The mark is written after the seeds, so seeding that breaks off midway is done again next
    // time.
    if (store.getInt(keys::kFirst1) == 0) {
        game().log().line("FIRSTPASSSS");
        // Seeds go to consecutive vehicles: the first value to kFirstSeededVehicle, the next to
        // the one after it, and so on.
        int n = keys::kFirstSeededVehicle;
        for (int videos : keys::kVideSeeds) store.setInt(keys::vide(n++), videos);
        store.setInt(keys::kFirst1, 1);
    }

    // The private number and the shared one must agree from the start; later the step methods
    // change the first and BusStatus publishes the second.
    currentCar_ = 1;
    s.currentVehicle = 1;
    game().setTimeScale(1);
    showVehicle(1);

    setWalletLabel(cashText, cash(store), " ");
    store.setInt(keys::busStatus(0), 1);
    setActive(Locked, false);
    setText(BusPriceText, "");
}

void BusSelectionScript::Update() {
    // With five vehicles, `right` shows for 1 to 4 and `left` for 2 to 5. With an empty Cars the
    // count is 0 and both stay hidden.
    setActive(right, currentCar_ < vehicleCount());
    setActive(left, currentCar_ > 1);
}

// Takes down the native adverts that SelectButtonClicked puts up beside the loading screen.
void BusSelectionScript::OnDisable() {
    ads::networkHideLeftNative(game());
    ads::networkHideRightNative(game());
}

void BusSelectionScript::HideAllVehicles() {
    for (const ObjectRef& car : Cars) setActive(car, false);
}

void BusSelectionScript::showVehicle(int n) {
    HideAllVehicles();
    // Hiding comes first, so at most one model is left standing; a number out of range leaves the
    // stand empty.
    if (n >= 1 && n <= vehicleCount()) setActive(Cars[static_cast<size_t>(n - 1)], true);
}

// The model is switched first, then the number, and BusStatus comes last because it publishes the
// vehicle now on show and sets the buttons for it. The guard also covers an empty Cars, where 1 >=
// 0 holds.
void BusSelectionScript::RightClicked() {
    if (currentCar_ >= vehicleCount()) {
        game().log().line("garage: already at the last vehicle");
        return;
    }
    showVehicle(currentCar_ + 1);
    ++currentCar_;
    BusStatus(currentCar_);
}

void BusSelectionScript::LeftClicked() {
    if (currentCar_ <= 1) {
        game().log().line("garage: already at the first vehicle");
        return;
    }
    showVehicle(currentCar_ - 1);
    --currentCar_;
    BusStatus(currentCar_);
}

bool BusSelectionScript::owned(int n) const {
    return progress::vehicleOwned(game().store(), n);
}

int BusSelectionScript::priceOf(int n) const {
    // Vehicle 2 reads index 0 and vehicle 3 index 1, while vehicle 1 gives -1 and has no price.
    // Callers test for a negative result, so a price of 0 would still count as for sale.
    const int index = n - 2;
    if (index < 0 || index >= static_cast<int>(busPrices.size())) return -1;
    return busPrices[static_cast<size_t>(index)];
}

// Works from the number passed in and does not change currentCar_, so callers pass currentCar_ to
// keep the panel and the model in step.
void BusSelectionScript::BusStatus(int busNumber) {
    if (busNumber < 1 || busNumber > vehicleCount()) {
        game().log().f("garage: there is no vehicle %d", busNumber);
        return;
    }
    shared(game()).currentVehicle = busNumber;
    const ProgressStore& store = game().store();
    // Vehicle 1 is taken as owned without asking the store, so it can be selected even when no
    // status was ever saved for it.
    const int status = busNumber == 1 ? 1 : store.getInt(keys::busStatus(busNumber));
    if (status == 1) {
        setActive(Locked, false);
        setActive(BuyButton, false);
        setActive(SelectButton, true);
        setActive(Btn, true);
        setText(BusPriceText, "");
    } else if (status == 0) {
        setActive(Locked, true);
        setActive(BuyButton, true);
        setActive(SelectButton, false);
        setActive(Btn, true);
        const int price = priceOf(busNumber);
        // A locked vehicle without a price keeps its lock and buy button but shows no price; a
        // price of 500 reads "500$".
        setText(BusPriceText, price < 0 ? "" : std::to_string(price) + "$");
        setText(vidText, std::to_string(store.getInt(keys::vide(busNumber))));
    }
    // Any other stored value leaves the panel as it was.
}

// Sets the owned look without reading the store, so callers record the ownership first. Otherwise
// the next BusStatus would show the lock again.
void BusSelectionScript::showOwned() {
    setText(BusPriceText, "");
    setActive(Locked, false);
    setActive(SelectButton, true);
    setActive(BuyButton, false);
}

void BusSelectionScript::showCash() {
    setWalletLabel(cashText, cash(game().store()));
}

void BusSelectionScript::HideLockedButtons() {
    setActive(BuyButton, false);
    setActive(Locked, false);
}

// Looks at neither ownership nor price; the dialog handlers check ownership before they come here.
void BusSelectionScript::ShowLockedButtons() {
    setActive(BuyButton, true);
    setActive(Locked, true);
}

void BusSelectionScript::BackButtonClicked() {
    game().loadScene("MainMenu");
}

void BusSelectionScript::LoadlEvel() {
    game().loadScene("LevelSelection");
}

}  // namespace gb
