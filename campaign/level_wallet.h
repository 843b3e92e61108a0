// campaign/level_wallet.h — the level's payouts into the cash balance, with the lifetime tally.
#pragma once

#include <climits>

#include "platform/store/progress_store.h"

namespace gb::campaign {

// a + b, held at the ends of the 32-bit range instead of overflowing.
inline int saturatingAdd(int a, long long b) {
    long long s = static_cast<long long>(a) + b;
    if (s > INT_MAX) return INT_MAX;
    if (s < INT_MIN) return INT_MIN;
    return static_cast<int>(s);
}

struct Payout {
    int oldCash = 0;  // "GameScore" before
    int newCash = 0;  // "GameScore" after
};

// "GameScore" += amount, then "Best" += the new "GameScore" (both saturate).
inline Payout payWithTally(ProgressStore& store, long long amount) {
    Payout p;
    p.oldCash = store.getInt("GameScore", 0);
    p.newCash = saturatingAdd(p.oldCash, amount);
    store.setInt("GameScore", p.newCash);
    store.setInt("Best", saturatingAdd(store.getInt("Best", 0), p.newCash));
    return p;
}

}  // namespace gb::campaign
