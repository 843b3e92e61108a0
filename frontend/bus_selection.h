// frontend/bus_selection.h — the garage ("VehicleSelection"): step through the vehicles on the stand, buy
// one with cash or unlock it with rewarded videos, select an owned one, or earn a cash award.
//
// Vehicles are numbered from 1; vehicle 1 is always owned. Vehicle N ≥ 2 is owned when "Bus" N "Status"
// is 1, otherwise locked: it shows its price and the videos still to watch ("Vide" N).
//
// Opening (when created): the standard banner; both reward flags cleared and `instance` set; "SelectedCar"
// = 1; the video counters seeded once ("First1", logs "FIRSTPASSSS"); vehicle 1 on show, time scale 1;
// `cashText` = " " + cash (a leading space, as drawn at opening); "Bus0Status" = 1; vehicle 1 shown owned.
// Each frame `right` shows unless the last vehicle is on show, `left` unless the first is (no wrapping).
//
// Guards (the sound form of the garage's rules): stepping past either end, buying vehicle 1, an owned
// vehicle or one without a price, and every look-up outside `Cars` or `busPrices` do nothing (one log
// line). The confirmation checks the cash against the vehicle on show again, so a player who stepped to a
// dearer vehicle with the confirmation open gets the not-enough-cash panel, never a negative balance;
// closing a panel while an owned vehicle is on show shows that vehicle's status instead of the lock. A
// video counter at 0 or below counts as reached.
// Rewarded videos: the ad network's when it has one ready, else the mediation manager's; the flag is raised
// (through the reward dispatch, which clears every other flag) only when a video was started. The garage
// fills the dispatch's rows 1 (unlockStatus → Unlock_On_Videos) and 4 (giveCash → AwardCash) when it opens.
#pragma once

#include <vector>

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class BusSelectionScript;

// The garage's shared fields.
struct BusSelectionShared {
    Handle<BusSelectionScript> instance;  // the garage of the current scene (set when it is created)
    int currentVehicle = 1;               // the vehicle on show, published whenever its status is shown
    bool unlockStatus = false;            // a rewarded video towards unlocking the vehicle on show is running
    bool giveCash = false;                // a rewarded video for the cash award is running
};

class BusSelectionScript final : public Component {
    GB_COMPONENT(BusSelectionScript)
    static void describe(ClassInfo& c);
    static constexpr int kCashAward = 500;  // cash paid by AwardCash

    // Scene references.
    Handle<Text> vidText;   // videos still needed for the vehicle on show
    ObjectRef Btn;          // activated whenever a status is shown; never hidden here
    Handle<Text> cashText;  // the cash balance
    ObjectRef BuyButton;
    ObjectRef SelectButton;
    ObjectRef BuyDialog;            // purchase confirmation (yes / no)
    ObjectRef NotEnoughCashDialog;  // the cash does not cover the price (ok)
    ObjectRef Locked;               // lock badge over a locked vehicle
    ObjectRef VideoButton;          // scene reference; no operation here touches it
    ObjectRef Loading;              // the loading screen (a LoadingScript on an inactive object)
    Handle<Text> BusPriceText;      // price of the vehicle on show, or empty
    ObjectRef right;                // next-vehicle arrow
    ObjectRef left;                 // previous-vehicle arrow
    ObjectRef UnlockBtn;            // scene reference; no operation here touches it
    std::vector<int> busPrices;     // cash price of vehicle N at index N − 2 (vehicle 1 has none)
    std::vector<ObjectRef> Cars;    // model of vehicle N at index N − 1; its length is the vehicle count

    void Awake() override;   // opening the garage
    void Update() override;  // the arrows
    void OnDisable() override;

    void HideAllVehicles();
    void LeftClicked();
    void RightClicked();
    void BusStatus(int busNumber);  // the status table (owned / locked) of that vehicle
    void BuyButtonClicked();        // confirmation when the cash covers the price, else not-enough-cash
    void YesButtonClickedBuyDialog();
    // Each closes its panel, then shows the lock and the buy button again; a player who stepped to an owned
    // vehicle while the panel was open sees that vehicle's owned status instead (no lock on an owned car).
    void NoButtonClickedBuyDialog();
    void OkButtonNotEnoughCash();
    void HideLockedButtons();         // BuyButton and Locked off
    void ShowLockedButtons();         // BuyButton and Locked on
    void SelectButtonClicked();       // owned: store "SelectedCar", interstitial, loading screen; else buy
    void ShowRewardedVideoVehicle();  // a rewarded video towards unlocking the vehicle on show
    void VideoButtonClicked();        // a rewarded video for the cash award
    void AwardCash();                 // +500 cash (the reward dispatch calls it)
    void Unlock_On_Videos();          // one watched video for the vehicle on show (the reward dispatch)
    void UnlockSelectedVehicle();     // the vehicle on show becomes owned
    void Cheat();                     // every vehicle owned (bound to no control)
    void UnlockAll_Vehicles();        // Cheat, then the vehicle on show shown owned (bound to no control)
    void BackButtonClicked();         // "MainMenu" at once
    void LoadlEvel();                 // "LevelSelection" at once (bound to no control)

    int currentCar() const { return currentCar_; }
    int vehicleCount() const { return static_cast<int>(Cars.size()); }

    // A shortcut to the shared fields.
    static BusSelectionShared& shared(Game& game) { return game.shared<BusSelectionShared>(); }

private:
    bool owned(int n) const;
    // The price of vehicle n, or -1 when it has none (vehicle 1, beyond `busPrices`).
    int priceOf(int n) const;
    void showVehicle(int n);  // hides every model, then shows vehicle n's
    void showOwned();         // price empty, Locked off, SelectButton on, BuyButton off
    void showCash();          // cashText = the bare balance
    int currentCar_ = 1;      // vehicle on show, 1-based
};

}  // namespace gb
