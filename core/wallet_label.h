// core/wallet_label.h — the one way a balance is written into a label (the garage's and the main menu's
// cash and diamond labels, the level's total on the complete panel).
//
// A balance shows as a plain decimal number with no separators; the garage's opening label puts a space
// before it. Count-ups are tweens that write their own in-between values and end on this helper's text.
#pragma once

#include <string_view>

#include "platform/engine/object.h"
#include "platform/ui/graphics.h"

namespace gb {

// Writes `balance` into the label after `prefix`; a label the scene left empty (or that is gone) is skipped.
void setWalletLabel(const Handle<Text>& label, int balance, std::string_view prefix = {});

}  // namespace gb
