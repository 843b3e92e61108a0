// Level selection: locks from "T_Levels" (read as 1 … 20), the stored level, and the ways out.
#include <gtest/gtest.h>

#include "frontend/level_selection.h"
#include "tests/frontend/front_fixture.h"

using namespace gb;

namespace {

// Opens level selection with different unlocked counts and checks that each level's button and
// lock image agree with the count. Opening also stores the highest open level as the current one,
// so a player who taps nothing still has a valid level. Taps then overwrite that value, and the
// first tap starts a delayed load that later taps do not restart. The level scene is checked last,
// to see which stored value it picked up.
struct Levels : test::FrontGame {
    // Children are addressed by position from 0: level 1 is LocksParent/#0 and level 20 is
    // LocksParent/#19.
    Button* button(int level) { return obj("LocksParent/#" + std::to_string(level - 1))->get<Button>(); }
    Image* lock(int level) { return obj("LocksParent/#" + std::to_string(level - 1) + "/#1")->get<Image>(); }
};

}  // namespace

TEST(LevelSelection, OpensLevelsUpToTheUnlockedCount) {
    struct Case {
        int stored;  // 0: absent
        bool write;
        int open;
    };
    // Out-of-range counts are clamped to the twenty levels: 0 and -3 open one level, and 35 opens
    // twenty.
    for (const Case& c : {Case{0, false, 1}, Case{5, true, 5}, Case{20, true, 20}, Case{0, true, 1},
                          Case{-3, true, 1}, Case{35, true, 20}}) {
        Levels f;
        // 9 matches none of the expected counts, so the check below passes only if opening
        // rewrites it.
        f.setPref("C_Level", 9);
        if (c.write) f.setPref("T_Levels", c.stored);
        f.open("LevelSelection");
        for (int level = 1; level <= 20; ++level) {
            const bool open = level <= c.open;
            EXPECT_EQ(f.button(level)->interactable, open) << "T_Levels " << c.stored << ", level " << level;
            // The lock is hidden by an alpha of 0, so its image still exists on an open level.
            EXPECT_EQ(f.lock(level)->color, Color(1, 1, 1, open ? 0.f : 1.f)) << level;
        }
        EXPECT_EQ(f.pref("C_Level"), c.open) << "the highest open level is the default";
        EXPECT_EQ(f.game.log().count(std::to_string(c.open)), 1u) << "the unlocked count is logged";
    }
}

TEST(LevelSelection, TappingAnOpenLevelStoresItAndLoadsTheCampaign) {
    Levels f;
    f.setPref("T_Levels", 5);
    f.open("LevelSelection");
    EXPECT_FALSE(f.click("Level7")) << "a locked level ignores the tap";
    EXPECT_FALSE(f.active("Loading"));
    f.the<LevelSelectionScript>()->SelectLevel(6);  // a direct call for a locked level is refused too
    // Still the default stored on opening, so neither refused attempt wrote anything.
    EXPECT_EQ(f.pref("C_Level"), 5);
    ASSERT_TRUE(f.click("Level3"));
    EXPECT_EQ(f.pref("C_Level"), 3);
    EXPECT_TRUE(f.active("Loading"));
    f.run(1.0);
    ASSERT_TRUE(f.click("Level2"));  // a later tap re-stores the level; the load is not restarted
    EXPECT_EQ(f.pref("C_Level"), 2);
    ASSERT_TRUE(f.runUntilScene("Levels", 4.0)) << "1.9 s after the first tap, plus the bar";
    // The level scene shows the last stored level, 2, not the 3 whose tap began the load.
    EXPECT_EQ(f.text("levelText"), "Level 2");
}

TEST(LevelSelection, TheFreeRoamTileLoadsTheCityAndBackReturnsToTheGarage) {
    Levels f;
    f.open("LevelSelection");
    ASSERT_TRUE(f.click("FreeRoamButton"));
    EXPECT_TRUE(f.active("FreeRoamLoading"));
    EXPECT_TRUE(f.runUntilScene("City", 5.0));

    f.open("LevelSelection");
    ASSERT_TRUE(f.click("BackButton"));
    f.frames(1);
    EXPECT_EQ(f.game.sceneName(), "VehicleSelection");
}
