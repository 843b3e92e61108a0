/*
 * Changes the stored cash and diamonds through the core wallet functions and writes the resulting
 * totals to the labels.
 */
#include "settings/menu_wallet.h"

#include "core/wallet.h"
#include "core/wallet_label.h"
#include "platform/store/progress_store.h"

namespace gb {

// Registers the operations under string names, so that they can be called by name.
void MenuWallet::describe(ClassInfo& c) {
    c.op("AddCash", &MenuWallet::AddCash);
    c.op("AddDiamonds", &MenuWallet::AddDiamonds);
    c.op("Refresh", &MenuWallet::Refresh);
}

void MenuWallet::Start() {
    Refresh();
}

void MenuWallet::AddCash(int n) {
    setWalletLabel(cashText, addCash(game().store(), n));
}

void MenuWallet::AddDiamonds(int n) {
    // The new total is kept so both labels show the same number.
    const int now = addDiamonds(game().store(), n);
    setWalletLabel(diamondText, now);
    setWalletLabel(diamondText2, now);
}

void MenuWallet::Refresh() {
    setWalletLabel(cashText, cash(game().store()));
    setWalletLabel(diamondText, diamonds(game().store()));
    setWalletLabel(diamondText2, diamonds(game().store()));
}

}  // namespace gb
