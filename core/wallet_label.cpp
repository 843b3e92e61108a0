/*
 * Joins prefix and balance into one text: "x" and 250 give "x250".
 */
#include "core/wallet_label.h"

#include <string>

namespace gb {

void setWalletLabel(const Handle<Text>& label, int balance, std::string_view prefix) {
    if (Text* t = label.get()) t->setText(std::string(prefix) + std::to_string(balance));
}

}  // namespace gb
