// The progress readers every scene shares: the clamps of "C_Level", "T_Levels" and "SelectedCar" (the keys
// written as the store holds them, read back by name), and who owns a vehicle.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "core/progress.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"

using namespace gb;

namespace {
// A store holding `key` = `stored`, or nothing when `stored` is empty.
struct Stored {
    Game game;
    Stored(const char* key, std::optional<int> stored) {
        if (stored) game.store().setInt(key, *stored);
    }
    const ProgressStore& store() { return game.store(); }
};
}  // namespace

TEST(Progress, LevelAndVehicleReadsAreHeldInsideTheirRange) {
    struct Case {
        std::optional<int> stored;
        int level;      // currentLevel(store)
        int ofFive;     // currentLevel(store, 5)
        int unlocked;   // unlockedLevels(store), the same value stored as "T_Levels"
        int car;        // selectedCar(store)
        int carOfNone;  // selectedCar(store, 0): no vehicles listed still reads 1
    };
    for (const Case& c : {Case{std::nullopt, 1, 1, 1, 1, 1}, Case{0, 1, 1, 1, 1, 1}, Case{-3, 1, 1, 1, 1, 1},
                          Case{4, 4, 4, 4, 4, 1}, Case{7, 7, 5, 7, 7, 1}, Case{10, 10, 5, 10, 10, 1},
                          Case{11, 11, 5, 11, 10, 1}, Case{20, 20, 5, 20, 10, 1}, Case{21, 20, 5, 20, 10, 1},
                          Case{INT_MAX, 20, 5, 20, 10, 1}}) {
        const std::string at = c.stored ? std::to_string(*c.stored) : "absent";
        Stored level("C_Level", c.stored);
        EXPECT_EQ(progress::currentLevel(level.store()), c.level) << at;
        EXPECT_EQ(progress::currentLevel(level.store(), 5), c.ofFive) << at;
        EXPECT_EQ(progress::currentLevel(level.store(), 0), 1) << at;
        Stored unlocked("T_Levels", c.stored);
        EXPECT_EQ(progress::unlockedLevels(unlocked.store()), c.unlocked) << at;
        Stored car("SelectedCar", c.stored);
        EXPECT_EQ(progress::selectedCar(car.store()), c.car) << at;
        EXPECT_EQ(progress::selectedCar(car.store(), 0), c.carOfNone) << at;
    }
}

TEST(Progress, WritersStoreTheValueAsGivenUnderTheKeysTheSavesUse) {
    Game g;
    ProgressStore& s = g.store();
    progress::setCurrentLevel(s, 21);  // the level after the last: the reader clamps, the writer does not
    progress::setUnlockedLevels(s, 3);
    progress::setSelectedCar(s, 12);
    progress::setVehicleOwned(s, 4);
    EXPECT_EQ(s.getInt("C_Level"), 21);
    EXPECT_EQ(s.getInt("T_Levels"), 3);
    EXPECT_EQ(s.getInt("SelectedCar"), 12);
    EXPECT_EQ(s.getInt("Bus4Status"), 1);
}

TEST(Progress, VehicleOneIsAlwaysOwnedAndAnotherOnlyWithStatusOne) {
    Game g;
    ProgressStore& s = g.store();
    s.setInt("Bus2Status", 1);
    s.setInt("Bus3Status", 2);
    s.setInt("Bus1Status", 0);
    EXPECT_TRUE(progress::vehicleOwned(s, 1)) << "whatever its status key holds";
    EXPECT_TRUE(progress::vehicleOwned(s, 2));
    EXPECT_FALSE(progress::vehicleOwned(s, 3)) << "only 1 means owned";
    EXPECT_FALSE(progress::vehicleOwned(s, 4)) << "never written";
}
