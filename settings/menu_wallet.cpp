/*
 * Puts the wallet's cash and diamonds on the menu's labels: the add methods show the total their
 * wallet call returns, while Refresh, also run by Start, reads the store again.
 */
#include "settings/menu_wallet.h"

#include "core/wallet.h"
#include "platform/store/progress_store.h"

namespace gb {

void MenuWallet::describe(ClassInfo& c) {
    c.op("AddCash", &MenuWallet::AddCash);
    c.op("AddDiamonds", &MenuWallet::AddDiamonds);
    c.op("Refresh", &MenuWallet::Refresh);
}

static void show(const Handle<Text>& label, int value) {
    if (Text* t = label.get()) t->setText(std::to_string(value));
}

void MenuWallet::Start() {
    Refresh();
}

void MenuWallet::AddCash(int n) {
    show(cashText, addCash(game().store(), n));
}

void MenuWallet::AddDiamonds(int n) {
    // Added once and kept, because a second call for the second label would add n again.
    const int now = addDiamonds(game().store(), n);
    show(diamondText, now);
    show(diamondText2, now);
}

void MenuWallet::Refresh() {
    show(cashText, cash(game().store()));
    show(diamondText, diamonds(game().store()));
    show(diamondText2, diamonds(game().store()));
}

}  // namespace gb
