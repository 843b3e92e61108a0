// settings/menu_wallet.h — the main menu's wallet: the cash label and the two diamond labels, which every
// payout made in the menu (the store's) goes through, so the labels always show the stored balance.
#pragma once

#include "platform/engine/game.h"
#include "platform/ui/graphics.h"

namespace gb {

class MenuWallet final : public Component {
    GB_COMPONENT(MenuWallet)
    static void describe(ClassInfo& c);

    Handle<Text> cashText;      // "GameScore", a bare number
    Handle<Text> diamondText;   // "Diamonds", a bare number
    Handle<Text> diamondText2;  // the same, on the store panel

    void Start() override;    // shows both balances
    void AddCash(int n);      // "GameScore" += n, then the cash label
    void AddDiamonds(int n);  // "Diamonds" += n, then both diamond labels
    void Refresh();           // shows the stored balances
};

}  // namespace gb
