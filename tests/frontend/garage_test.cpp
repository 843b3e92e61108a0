// The garage as the player meets it: first opening, the status table, buying, stepping, video unlocks,
// the cash award and selecting through the loading screen.
#include <gtest/gtest.h>

#include "core/progress_keys.h"
#include "frontend/bus_selection.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_part.h"
#include "settings/paint.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

namespace {

// Plays the garage through its own buttons and, where a control is hidden or unbound, through the
// script's methods, then checks stored preferences, drawn texts and active objects. A test writes
// its preferences first, because opening the scene reads and partly rewrites them. Then openGarage
// loads the scene and keeps its script in g, stepTo walks forward by tapping the right arrow, and
// modelOnShow tells which model is visible. Each test, or each case of a looped test, builds a
// fresh fixture, so no purchase or counter carries over.
struct Garage : test::FrontGame {
    BusSelectionScript* g = nullptr;
    // Loading replaces the scene, so g is fetched again at each opening. A failed ASSERT here ends
    // only this helper, not the calling test.
    void openGarage() {
        open("VehicleSelection");
        g = the<BusSelectionScript>();
        ASSERT_NE(g, nullptr);
    }
    // Only moves forward: when n is at or below the current vehicle no tap is made. A refused tap
    // ends the helper through ASSERT, so the loop cannot spin on a hidden arrow.
    void stepTo(int n) {
        while (g->currentCar() < n) ASSERT_TRUE(click("right"));
        frames(1);
    }
    // Gives 0 when no model is active, the vehicle number when exactly one is, and -1 for several.
    // With Car3 and Car5 active, shown becomes 3, then -1, and further active models keep it at
    // -1.
    int modelOnShow() {
        int shown = 0;
        for (int n = 1; n <= 10; ++n)
            if (active("Car" + std::to_string(n))) shown = shown ? -1 : n;
        return shown;
    }
};

}  // namespace

TEST(Garage, FirstOpeningSeedsTheVideoCountersOnceAndResetsTheChoice) {
    Garage f;
    f.setPref("GameScore", 1500);
    f.setPref("SelectedCar", 4);
    f.openGarage();
    // Indexed by n - 2, since vehicle 1 has no counter here: vehicle 2 reads seeds[0] = 3 and
    // vehicle 10 reads seeds[8] = 3.
    const int seeds[] = {3, 3, 4, 4, 4, 5, 5, 5, 3};
    for (int n = 2; n <= 10; ++n) EXPECT_EQ(f.pref("Vide" + std::to_string(n)), seeds[n - 2]) << n;
    EXPECT_EQ(f.pref("First1"), 1);
    EXPECT_EQ(f.pref("SelectedCar"), 1);
    EXPECT_EQ(f.pref("Bus0Status"), 1);
    EXPECT_EQ(f.text("cashText"), " 1500") << "a leading space as drawn at opening";
    EXPECT_EQ(f.modelOnShow(), 1);
    EXPECT_FALSE(f.active("Locked"));
    EXPECT_FALSE(f.active("left"));
    EXPECT_TRUE(f.active("right"));

    // Both values differ from what a first opening writes (3 and 1), so the checks below can tell
    // a kept value from a rewritten one: the counter stays, the choice is reset.
    f.setPref("Vide2", 1);
    f.setPref("SelectedCar", 3);
    f.openGarage();
    EXPECT_EQ(f.pref("Vide2"), 1) << "a second opening does not reseed";
    EXPECT_EQ(f.pref("SelectedCar"), 1);
    // Counted over both openings, so the first-run branch has run once in total.
    EXPECT_EQ(f.game.log().count("FIRSTPASSSS"), 1u);
}

TEST(Garage, EachVehicleShowsItsStatus) {
    struct Case {
        int vehicle;
        int status;  // -1: no key
        bool locked;
        std::string price, videos;
    };
    // Vehicle 2 has no key and vehicle 4 a stored 0; both must read as locked. The videos text of
    // owned vehicle 3 is never compared, because that check runs for locked vehicles only.
    for (const Case& c : {Case{2, -1, true, "1500$", "3"}, Case{4, 0, true, "5000$", "4"},
                          Case{3, 1, false, "", "3"}, Case{10, -1, true, "50000$", "3"}}) {
        Garage f;
        if (c.status >= 0) f.setPref("Bus" + std::to_string(c.vehicle) + "Status", c.status);
        f.openGarage();
        f.stepTo(c.vehicle);
        EXPECT_EQ(f.modelOnShow(), c.vehicle);
        EXPECT_EQ(f.active("Locked"), c.locked) << c.vehicle;
        EXPECT_EQ(f.active("BuyButton"), c.locked) << c.vehicle;
        EXPECT_EQ(f.active("SelectButton"), !c.locked) << c.vehicle;
        EXPECT_TRUE(f.active("Btn"));
        EXPECT_EQ(f.text("BusPriceText"), c.price) << c.vehicle;
        if (c.locked) {
            EXPECT_EQ(f.text("vidText"), c.videos) << c.vehicle;
        }
        // The shared state reached through the game must follow the arrows too, not just the
        // script's own currentCar.
        EXPECT_EQ(BusSelectionScript::shared(f.game).currentVehicle, c.vehicle);
    }
}

TEST(Garage, TheArrowsStopAtBothEnds) {
    Garage f;
    f.openGarage();
    f.stepTo(10);
    EXPECT_FALSE(f.active("right"));
    EXPECT_TRUE(f.active("left"));
    f.g->RightClicked();  // a call past the end (the arrow is hidden)
    EXPECT_EQ(f.g->currentCar(), 10);
    EXPECT_EQ(f.modelOnShow(), 10);
    while (f.g->currentCar() > 1) ASSERT_TRUE(f.click("left"));
    f.g->LeftClicked();
    f.frames(1);
    EXPECT_EQ(f.g->currentCar(), 1);
    EXPECT_EQ(f.modelOnShow(), 1);
    EXPECT_FALSE(f.active("left"));
}

TEST(Garage, CashEqualToThePriceBuysAndLeavesZero) {
    Garage f;
    // Exactly the price of vehicle 2, so the cash comparison has to accept equality: 1500 - 1500
    // leaves 0.
    f.setPref("GameScore", 1500);
    f.openGarage();
    f.stepTo(2);
    ASSERT_TRUE(f.click("BuyButton"));
    EXPECT_TRUE(f.active("BuyDialog"));
    EXPECT_FALSE(f.active("NotEnoughCashDialog"));
    // No frame runs between the taps and the checks, so the purchase, the texts and the buttons
    // must all be updated inside the click itself.
    ASSERT_TRUE(f.click("BuyDialog/Card/YesButton"));
    EXPECT_FALSE(f.active("BuyDialog"));
    EXPECT_EQ(f.pref("GameScore"), 0);
    EXPECT_EQ(f.pref("Bus2Status"), 1);
    EXPECT_EQ(f.text("cashText"), "0") << "the bare number after a purchase";
    EXPECT_TRUE(f.active("SelectButton"));
    EXPECT_FALSE(f.active("BuyButton"));
    EXPECT_FALSE(f.active("Locked"));
    EXPECT_EQ(f.text("BusPriceText"), "");
    EXPECT_EQ(f.pref("Vide2"), 3) << "a bought vehicle keeps its counter";
}

TEST(Garage, TooLittleCashOpensTheNotEnoughCashPanelAndStoresNothing) {
    Garage f;
    // One below the price of 1500, the closest amount that must be refused.
    f.setPref("GameScore", 1499);
    f.openGarage();
    f.stepTo(2);
    ASSERT_TRUE(f.click("BuyButton"));
    EXPECT_TRUE(f.active("NotEnoughCashDialog"));
    EXPECT_FALSE(f.active("BuyDialog"));
    EXPECT_TRUE(f.active("Locked"));
    ASSERT_TRUE(f.click("NotEnoughCashDialog/Card/OkButton"));
    EXPECT_FALSE(f.active("NotEnoughCashDialog"));
    EXPECT_EQ(f.pref("GameScore"), 1499);
    // The key must not exist at all; a stored 0 would fail here as well.
    EXPECT_FALSE(f.store().hasKey("Bus2Status"));
}

TEST(Garage, TheConfirmationChecksTheVehicleOnShowAgain) {
    // Confirming after stepping to a dearer vehicle: refused, nothing spent.
    {
        Garage f;
        // Enough for vehicle 2 at 1500 but not for vehicle 3 at 3000. The dialog opens for the
        // first, and Yes must compare the cash with the vehicle then on show.
        f.setPref("GameScore", 2000);
        f.openGarage();
        f.stepTo(2);
        ASSERT_TRUE(f.click("BuyButton"));
        ASSERT_TRUE(f.click("right"));  // vehicle 3, 3000, while the confirmation is open
        ASSERT_TRUE(f.click("BuyDialog/Card/YesButton"));
        EXPECT_EQ(f.pref("GameScore"), 2000);
        EXPECT_FALSE(f.store().hasKey("Bus3Status"));
        EXPECT_FALSE(f.store().hasKey("Bus2Status"));
        EXPECT_TRUE(f.active("NotEnoughCashDialog"));
    }
    // Confirming after stepping back to vehicle 1: nothing to buy.
    {
        Garage f;
        // More than vehicle 2 costs, so it is the vehicle on show, not the cash, that stops the
        // purchase.
        f.setPref("GameScore", 5000);
        f.openGarage();
        f.stepTo(2);
        ASSERT_TRUE(f.click("BuyButton"));
        ASSERT_TRUE(f.click("left"));
        ASSERT_TRUE(f.click("BuyDialog/Card/YesButton"));
        EXPECT_EQ(f.pref("GameScore"), 5000);
        EXPECT_FALSE(f.store().hasKey("Bus2Status"));
        EXPECT_FALSE(f.active("Locked"));
        EXPECT_TRUE(f.active("SelectButton"));
    }
    // An owned vehicle or vehicle 1 is never bought.
    {
        Garage f;
        f.setPref("GameScore", 5000);
        f.setPref("Bus2Status", 1);
        f.openGarage();
        // Called on the script because the buy button is hidden for these vehicles: first for
        // vehicle 1, on show after opening, then for the owned vehicle 2.
        f.g->BuyButtonClicked();
        f.stepTo(2);
        f.g->BuyButtonClicked();
        EXPECT_FALSE(f.active("BuyDialog"));
        EXPECT_EQ(f.pref("GameScore"), 5000);
    }
}

TEST(Garage, VideosCountDownTheVehicleOnShowUntilItIsOwned) {
    Garage f;
    f.openGarage();
    f.stepTo(2);
    // The first opening seeded this counter with 3, so the calls take it 3, 2, 1, 0. Only the
    // third, which reaches 0, stores the vehicle as owned.
    f.g->Unlock_On_Videos();
    EXPECT_EQ(f.pref("Vide2"), 2);
    EXPECT_EQ(f.text("vidText"), "2");
    f.g->Unlock_On_Videos();
    EXPECT_TRUE(f.active("Locked"));
    f.g->Unlock_On_Videos();
    EXPECT_EQ(f.pref("Vide2"), 0);
    EXPECT_EQ(f.pref("Bus2Status"), 1);
    EXPECT_FALSE(f.active("Locked"));
    EXPECT_TRUE(f.active("SelectButton"));
    f.g->Unlock_On_Videos();  // an owned vehicle on show: never below 0
    EXPECT_EQ(f.pref("Vide2"), 0);
    EXPECT_EQ(f.pref("Bus2Status"), 1);
}

TEST(Garage, ACounterAtZeroOrBelowOrAbsentCountsAsReached) {
    for (int stored : {0, -4}) {
        Garage f;
        f.openGarage();
        // Written after opening, since the first opening would overwrite it with the seed for
        // vehicle 5, which is 4.
        f.setPref("Vide5", stored);
        f.stepTo(5);
        f.g->Unlock_On_Videos();
        EXPECT_EQ(f.pref("Bus5Status"), 1) << stored;
        EXPECT_EQ(f.pref("Vide5"), stored) << "not counted further down";
    }
}

TEST(Garage, TheCashAwardPaysFiveHundred) {
    Garage f;
    f.setPref("GameScore", 1000);
    f.openGarage();
    // The text is redrawn within the call as the bare number, without the leading space it has at
    // opening.
    f.g->AwardCash();
    EXPECT_EQ(f.pref("GameScore"), 1500);
    EXPECT_EQ(f.text("cashText"), "1500");
}

TEST(Garage, SelectingStoresTheVehicleAndTheLoadingScreenOpensLevelSelection) {
    Garage f;
    f.setPref("Bus2Status", 1);
    f.openGarage();
    f.stepTo(2);
    ASSERT_TRUE(f.click("SelectButton"));
    EXPECT_EQ(f.pref("SelectedCar"), 2);
    EXPECT_TRUE(f.active("Loading"));
    // The switch takes game time, so frames are stepped for up to 5 seconds. After it g refers to
    // the script of the scene left behind and must not be used.
    EXPECT_TRUE(f.runUntilScene("LevelSelection", 5.0));
}

TEST(Garage, SelectingALockedVehicleStartsItsPurchase) {
    Garage f;
    // Far above the 5000 that vehicle 4 costs, so the purchase dialog opens and not the one for
    // too little cash.
    f.setPref("GameScore", 99999);
    f.openGarage();
    f.stepTo(4);
    // The select button is hidden on a locked vehicle, so only a direct call reaches this path.
    // The stored choice stays at the 1 set by the opening.
    f.g->SelectButtonClicked();
    EXPECT_TRUE(f.active("BuyDialog"));
    EXPECT_EQ(f.pref("SelectedCar"), 1);
    EXPECT_FALSE(f.active("Loading"));
}

TEST(Garage, TheCheatsExistButNoControlIsBoundToThem) {
    Garage f;
    f.openGarage();
    std::vector<Button*> buttons = f.game.findObjectsOfType<Button>(true);
    for (Button* b : buttons)
        for (const Binding& bd : b->onClick)
            EXPECT_TRUE(text(bd.op) != "Cheat" && text(bd.op) != "UnlockAll_Vehicles" &&
                        text(bd.op) != "LoadlEvel")
                << b->object().name();
    f.g->UnlockAll_Vehicles();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(f.pref("Bus" + std::to_string(n) + "Status"), 1);
}

// No and OK bring back the buy button and the lock for a vehicle still locked, but a player who stepped to
// an owned vehicle while the panel was open sees that vehicle as owned, not a lock and a buy button on it.
TEST(Garage, NoAndOkShowTheStatusOfTheVehicleOnShowWhenThePanelCloses) {
    struct Case {
        int cash;
        const char* button;
        bool stepToOwned;
    };
    // The cash picks the panel: 2000 covers the 1500 of vehicle 2 and opens the confirmation, 0
    // opens the refusal. Each is closed once on vehicle 2 and once after stepping to vehicle 1.
    const Case cases[] = {
        {2000, "BuyDialog/Card/NoButton", false},
        {2000, "BuyDialog/Card/NoButton", true},
        {0, "NotEnoughCashDialog/Card/OkButton", false},
        {0, "NotEnoughCashDialog/Card/OkButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.stepToOwned ? ", stepped to vehicle 1" : ""));
        Garage f;
        f.setPref("GameScore", c.cash);
        f.openGarage();
        f.stepTo(2);
        ASSERT_TRUE(f.click("BuyButton"));
        if (c.stepToOwned) {
            ASSERT_TRUE(f.click("left"));
        }
        ASSERT_TRUE(f.click(c.button));
        EXPECT_FALSE(f.active("BuyDialog"));
        EXPECT_FALSE(f.active("NotEnoughCashDialog"));
        // The three objects must agree with the vehicle now on show: the buy button and the lock
        // go together, and the select button is their opposite.
        EXPECT_EQ(f.active("BuyButton"), !c.stepToOwned);
        EXPECT_EQ(f.active("Locked"), !c.stepToOwned);
        EXPECT_EQ(f.active("SelectButton"), c.stepToOwned);
    }
}

TEST(Garage, EachVehicleWearsThePaintThePlayerChoseInTheSettings) {
    Garage f;
    const PaintPalette palette = loadPaintPalette(f.game.log());
    // The test paints with palette entry 1, so at least two body colours are needed.
    ASSERT_GE(palette.body.size(), 2u);
    f.setPref("BodyColor3", 1);
    f.openGarage();
    // Collects the colours actually drawn on the parts whose role is body, leaving out the
    // vehicle's other parts.
    auto bodyColours = [&](const std::string& car) {
        std::vector<VehiclePart*> parts;
        f.obj(car)->getAllInChildren(parts, true);
        std::vector<Color> out;
        for (VehiclePart* p : parts)
            if (p->primitive.role == "body") out.push_back(p->get<MeshRenderer>()->drawnMaterial().color);
        return out;
    };
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(bodyColours("Car3").empty());
    for (Color c : bodyColours("Car3")) EXPECT_EQ(c, palette.body[1]);
    // No colour was stored for vehicle 2, so it keeps its definition's paint. The catalogue counts
    // from 0, which makes vehicle 2 entry 1.
    for (Color c : bodyColours("Car2"))
        EXPECT_EQ(c, VehicleCatalog::of(f.game).at(1)->paintBody) << "unpainted";
}
