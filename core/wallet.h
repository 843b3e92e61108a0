// core/wallet.h — the wallet rules over the progress store: cash, diamonds and the lifetime tally.
//
// Each operation is one read-modify-write of the keys it names, visible at once to every later read.
// Sums saturate at the int range instead of overflowing (a balance that only grows, or "Best", stops at
// 2147483647); no operation here ever takes a balance below 0.
#pragma once

#include <string_view>

namespace gb {

class ProgressStore;

// a + b, held inside the int range.
int saturatingAdd(int a, int b);

// "GameScore" += n. Returns the new balance.
int addCash(ProgressStore& store, int n);
// Spends `price` when "GameScore" ≥ price (a price of 0 or less costs nothing and succeeds); returns false
// and changes nothing when the balance is smaller.
bool spendCash(ProgressStore& store, int price);
// "Diamonds" += n. Returns the new balance.
int addDiamonds(ProgressStore& store, int n);
// One diamond when "Diamonds" > 0 (the caller then performs the bought action); false at 0.
bool spendDiamond(ProgressStore& store);
// A challenge or level payout: "GameScore" += n, then "Best" += the new "GameScore". Returns the new balance.
int payoutWithTally(ProgressStore& store, int n);

// Balances as stored (0 when never written).
int cash(const ProgressStore& store);
int diamonds(const ProgressStore& store);

}  // namespace gb
