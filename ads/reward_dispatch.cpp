/*
 * Links each of six reward rows to a screen's flag, a handle to that screen and the call that pays
 * out, in one table shared per Game. Registration fills a row, raising leaves one registered flag
 * set, and a dispatch pays at most one row. The constant table and the shared one use the same row
 * index, so they must change together.
 */
#include "ads/reward_dispatch.h"

#include <array>
#include <cassert>

namespace gb {

namespace {

struct RowInfo {
    const char* flag;  // for the log
    bool clearBefore;  // cleared before the reward call (otherwise after it)
};

// Slot 0 is filler so that the enum value indexes directly: StoreCash = 5 finds
// "StoreScript.GiveReward", cleared before the call.
constexpr std::array<RowInfo, kRewardRows + 1> kRows = {{
    {"", false},
    {"BusSelectionScript.unlockStatus", false},
    {"GamePlayScript.doublecashstatus", true},
    {"GamePlayScript.resetcar", true},
    {"BusSelectionScript.giveCash", false},
    {"StoreScript.GiveReward", true},
    {"GameController.resetcarstatus", true},
}};

struct RewardDispatchShared {
    struct Row {
        bool* flag = nullptr;  // lives in the screen's shared struct, as long as the game
        Handle<Component> screen;
        std::function<void(Component&)> reward;
    };
    std::array<Row, kRewardRows + 1> rows;  // [1] … [6]
};

int index(RewardRow row) {
    int i = static_cast<int>(row);
    assert(i >= 1 && i <= kRewardRows);
    return i;
}

}  // namespace

void detail::registerRewardRow(Game& game, RewardRow row, bool& flag, Component& screen,
                               std::function<void(Component&)> reward) {
    auto& r = game.shared<RewardDispatchShared>().rows[index(row)];
    r.flag = &flag;
    r.screen = Handle<Component>(&screen);
    r.reward = std::move(reward);
}

void raiseRewardFlag(Game& game, RewardRow row) {
    auto& rows = game.shared<RewardDispatchShared>().rows;
    int at = index(row);
    if (!rows[at].flag) {
        game.log().f("reward dispatch: no screen has registered %s; flag not raised", kRows[at].flag);
        return;
    }
    // The loop lowers the chosen flag too, so setting it has to come last.
    for (int i = 1; i <= kRewardRows; ++i)
        if (rows[i].flag) *rows[i].flag = false;
    *rows[at].flag = true;
}

int dispatchReward(Game& game) {
    auto& rows = game.shared<RewardDispatchShared>().rows;
    for (int i = 1; i <= kRewardRows; ++i) {
        bool* flag = rows[i].flag;
        if (!flag || !*flag) continue;
        Component* screen = rows[i].screen.get();
        if (!screen) {
            *flag = false;
            game.log().f("reward dispatch: %s was set but its screen is gone; cleared", kRows[i].flag);
            continue;
        }
        std::function<void(Component&)> reward = rows[i].reward;  // the call may register rows anew
        // Lowered first, the flag keeps whatever the reward itself sets; lowered afterwards, it
        // ends false whatever the reward did.
        if (kRows[i].clearBefore) *flag = false;
        reward(*screen);
        if (!kRows[i].clearBefore) *flag = false;
        // One payment per call: with rows 2 and 5 set, row 2 is served and row 5 is not tested.
        return i;
    }
    return 0;
}

}  // namespace gb
