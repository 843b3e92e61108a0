/*
 * Reads a balance from the store, works out the new one and writes it back, with additions going
 * through one saturating sum. Nothing is cached here, so the store stays the only holder of the
 * balances.
 */
#include "core/wallet.h"

#include <climits>

#include "core/progress_keys.h"
#include "platform/store/progress_store.h"

namespace gb {

int saturatingAdd(int a, int b) {
    // Widened before adding, since int overflow is undefined; 2147483000 + 1000 returns
    // 2147483647.
    long long s = static_cast<long long>(a) + b;
    if (s > INT_MAX) return INT_MAX;
    if (s < INT_MIN) return INT_MIN;
    return static_cast<int>(s);
}

int cash(const ProgressStore& store) {
    return store.getInt(keys::kGameScore);
}

int diamonds(const ProgressStore& store) {
    return store.getInt(keys::kDiamonds);
}

int addCash(ProgressStore& store, int n) {
    int now = saturatingAdd(cash(store), n);
    store.setInt(keys::kGameScore, now);
    return now;
}

bool spendCash(ProgressStore& store, int price) {
    // Without this, a negative price would raise the balance in the subtraction below.
    if (price <= 0) return true;
    int have = cash(store);
    if (have < price) return false;
    store.setInt(keys::kGameScore, have - price);
    return true;
}

int addDiamonds(ProgressStore& store, int n) {
    int now = saturatingAdd(diamonds(store), n);
    store.setInt(keys::kDiamonds, now);
    return now;
}

bool spendDiamond(ProgressStore& store) {
    int have = diamonds(store);
    if (have <= 0) return false;
    store.setInt(keys::kDiamonds, have - 1);
    return true;
}

int payoutWithTally(ProgressStore& store, int n) {
    int now = addCash(store, n);
    // Adds the whole new balance, not n: cash 100, "Best" 200 and a payout of 50 give cash 150 and
    // "Best" 350.
    store.setInt(keys::kBest, saturatingAdd(store.getInt(keys::kBest), now));
    return now;
}

}  // namespace gb
