// frontend/store.h — the rewarded-video store: seven offers, each paying cash, diamonds or both after a
// number of rewarded videos watched for it.
//
// Started: `storeInst` = this panel and `GiveReward` = false; the seven counts are seeded once
// ("videosReward"); each label shows its stored count. VideoClicked(no) remembers the offer (button number
// 4 … 10) and starts a mediation rewarded video when one is available (raising `GiveReward`); the reward
// dispatch (its row 5, filled when the panel starts, flag cleared before the call) then calls GiveCash(),
// which counts the video, and at 0 pays the offer through the menu's wallet and restarts its count.
//
// | offer | button | key      | first | payout                     | after a payout |
// |   1   |   4    | "Video1" |   2   | 1000 cash                  |       4        |
// |   2   |   5    | "Video2" |  10   | 20000 cash                 |       5        |
// |   3   |   6    | "Video3" |  20   | 100000 cash                |       6        |
// |   4   |   7    | "Video4" |  10   | 40 diamonds                |       7        |
// |   5   |   8    | "Video5" |  20   | 90 diamonds                |       8        |
// |   6   |   9    | "Video6" |  30   | 200 diamonds               |       8        |
// |   7   |  10    | "Video7" |  40   | 150000 cash, 100 diamonds  |       8        |
// A count at 0 or below after the decrement counts as reached (a damaged count still pays). The scene may
// set other numbers in `offers` (data/store.json); it always holds seven offers.
#pragma once

#include <iterator>
#include <vector>

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class StoreScript;
class MenuWallet;

struct StoreShared {
    Handle<StoreScript> storeInst;  // the store panel of the current scene, set when it starts
    bool GiveReward = false;        // a store video has been started (the dispatch serves it fifth)
};

struct StoreOffer {
    int firstCount;  // videos needed the first time
    int cash;        // paid when the count reaches 0
    int diamonds;    // paid when the count reaches 0
    int nextCount;   // videos needed after each payout
};
inline constexpr StoreOffer kStoreOffers[7] = {
    {2, 1000, 0, 4}, {10, 20000, 0, 5}, {20, 100000, 0, 6},   {10, 0, 40, 7},
    {20, 0, 90, 8},  {30, 0, 200, 8},   {40, 150000, 100, 8},
};
inline constexpr int kFirstStoreButton = 4;  // offer k's button passes k + 3

class StoreScript final : public Component {
    GB_COMPONENT(StoreScript)
    static void describe(ClassInfo& c);

    Handle<Text> t1, t2, t3, t4, t5, t6, t7;  // remaining-video count of offers 1 … 7
    std::vector<StoreOffer> offers{std::begin(kStoreOffers), std::end(kStoreOffers)};  // the seven offers
    Handle<MenuWallet> wallet;  // the menu's wallet object (pays and refreshes its labels); the store
                                // pays straight into the progress store when it has none

    void Start() override;
    void VideoClicked(int no);  // an offer's button, no = 4 … 10
    void GiveCash();            // one watched video for the offer in videoNo; pays at 0

    int videoNo() const { return videoNo_; }
    int count(int offer) const;  // v1 … v7: the count of an offer as last decremented (offer 1 … 7)

    static StoreShared& shared(Game& game) { return game.shared<StoreShared>(); }

private:
    Handle<Text>& label(int offer);
    int v_[7] = {};    // v1 … v7
    int videoNo_ = 0;  // the offer whose video was last requested, as its button number
};

}  // namespace gb
