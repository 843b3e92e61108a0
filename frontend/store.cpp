/*
 * Counts rewarded videos per offer and pays an offer when its count runs out. VideoClicked records
 * the button and raises the reward flag, and GiveCash, registered in Start as the handler for that
 * flag, later does the counting and paying. The progress store holds the real counts; v_ only
 * mirrors the last decrement for the readings.
 */
#include "frontend/store.h"

#include "ads/adverts.h"
#include "ads/reward_dispatch.h"
#include "core/progress_keys.h"
#include "core/wallet.h"
#include "platform/store/progress_store.h"
#include "settings/menu_wallet.h"

namespace gb {

void StoreScript::describe(ClassInfo& c) {
    c.op("VideoClicked", &StoreScript::VideoClicked);
    c.op("GiveCash", &StoreScript::GiveCash);
    c.reading<StoreScript>("videoNo", [](const StoreScript& s) { return Value::of(s.videoNo()); });
    for (int k = 1; k <= 7; ++k)
        c.reading<StoreScript>("v" + std::to_string(k),
                               [k](const StoreScript& s) { return Value::of(s.count(k)); });
    c.shared("GiveReward", &StoreShared::GiveReward);
}

// Expects an offer from 1 to 7; unlike count, it does no range check.
Handle<Text>& StoreScript::label(int offer) {
    Handle<Text>* all[7] = {&t1, &t2, &t3, &t4, &t5, &t6, &t7};
    return *all[offer - 1];
}

int StoreScript::count(int offer) const {
    return offer >= 1 && offer <= 7 ? v_[offer - 1] : 0;
}

static void show(Handle<Text>& label, int value) {
    if (Text* t = label.get()) t->setText(std::to_string(value));
}

void StoreScript::Start() {
    // Later code indexes offers 0 to 6 directly, so a list of another size is replaced as a whole.
    if (offers.size() != 7) {
        game().log().f("StoreScript: %zu offers set; using the standard seven", offers.size());
        offers.assign(std::begin(kStoreOffers), std::end(kStoreOffers));
    }
    StoreShared& s = shared(game());
    s.storeInst = this;
    s.GiveReward = false;
    registerRewardRow(game(), RewardRow::StoreCash, s.GiveReward, *this, &StoreScript::GiveCash);

    ProgressStore& store = game().store();
    if (store.getInt(keys::kVideosReward) == 0) {
        for (int k = 1; k <= 7; ++k) store.setInt(keys::storeVideo(k), offers[k - 1].firstCount);
        // Written after all seven counts, so a set marker means that the counts have been seeded.
        store.setInt(keys::kVideosReward, 1);
    }
    for (int k = 1; k <= 7; ++k) show(label(k), store.getInt(keys::storeVideo(k)));
}

void StoreScript::VideoClicked(int no) {
    // GiveCash takes no argument and learns the offer from this field.
    videoNo_ = no;
    if (!ads::mediationIsRewardedVideoAvailable(game())) return;
    ads::mediationShowRewardedVideo(game());
    raiseRewardFlag(game(), RewardRow::StoreCash);
}

void StoreScript::GiveCash() {
    // Button 6 gives 6 - 4 + 1 = offer 3. The initial videoNo_ of 0 gives -3 and is turned away
    // below.
    const int k = videoNo_ - kFirstStoreButton + 1;
    if (k < 1 || k > 7) return;
    ProgressStore& store = game().store();
    const std::string key = keys::storeVideo(k);
    // With a first count of 2, offer 1 stores 1 and returns after one video; the second video
    // stores 0, pays 1000 cash and restarts the count at 4.
    const int c = saturatingAdd(store.getInt(key), -1);
    store.setInt(key, c);
    // Not updated again after a payout, so the reading keeps the decremented value while the store
    // and label move on to nextCount.
    v_[k - 1] = c;
    show(label(k), c);
    if (c > 0) return;

    const StoreOffer& offer = offers[k - 1];
    MenuWallet* w = wallet.get();
    if (offer.cash > 0) {
        if (w)
            w->AddCash(offer.cash);
        else
            addCash(store, offer.cash);
    }
    if (offer.diamonds > 0) {
        if (w)
            w->AddDiamonds(offer.diamonds);
        else
            addDiamonds(store, offer.diamonds);
    }
    store.setInt(key, offer.nextCount);
    show(label(k), offer.nextCount);
}

}  // namespace gb
