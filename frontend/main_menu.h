// frontend/main_menu.h — the main menu's controller: the privacy notice on the first start, the rating
// prompt on every second start, the links and leaving the app through the exit confirmation.
//
// Started:
//   1. "g" reads 0: store "g" = 1 and show `privacyDial`;
//   2. `RateDialouge` is shown when "RateCont" (default 0) is odd and "AlreadyRated" (default 0) is 0,
//      hidden otherwise; 3. "RateCont" += 1 (it stops at the int range's top).
// So on a fresh install the prompt is hidden at the first start and shown at the second, fourth, ...
// Each frame the back key (escape) opens the exit confirmation. Closing the notice and the prompt is bound
// in the scene; no operation here hides them.
#pragma once

#include <string>

#include "platform/engine/game.h"

namespace gb {

// The addresses the menu opens (settings; the scene builder fills them from data/links.json).
struct MenuLinks {
    std::string packageId = "com.gearbolt.stunts";  // this app, for "market://details?id="
    std::string publisher = "Gearbolt Games";       // for "market://search?q=" (spaces become "+")
    std::string vardelPackageId = "com.gearbolt.vardel";
    std::string quenbyPackageId = "com.gearbolt.quenby";
    std::string privacyUrl = "https://gearbolt.example/privacy";
};

class MainMenuScript final : public Component {
    GB_COMPONENT(MainMenuScript)
    static void describe(ClassInfo& c);

    ObjectRef ExitDialouge;  // exit confirmation panel
    ObjectRef RateDialouge;  // rating prompt
    ObjectRef loading;       // the menu's loading screen; no operation here touches it
    ObjectRef privacyDial;   // privacy notice panel
    MenuLinks links;

    void Start() override;
    void Update() override;  // back key → ShowExitdialouge

    void LikeClicked();       // this app's store page
    void MoreAppsClicked();   // a store search for the publisher's apps
    void VardelLink();        // a cross-promoted app's store page
    void QuenbyLink();        // another of the publisher's apps
    void privacyLink();       // the privacy policy, in the browser
    void ShowExitdialouge();  // the exit confirmation, and a mediation interstitial (again on each call)
    void ConfirmExit();       // quits
    void CancleExit();        // hides the exit confirmation
};

// Opens any address a scene control passes (OpenTab), through the platform's opener.
class OpenURL final : public Component {
    GB_COMPONENT(OpenURL)
    static void describe(ClassInfo& c);

    void OpenTab(std::string URL);
};

// "market://details?id=" + id, and the store search for a publisher (spaces as "+", every other byte
// outside letters, digits and "-._~" percent-encoded, so a setting can never change the link's shape).
std::string storePageUrl(const std::string& packageId);
std::string storeSearchUrl(const std::string& publisher);

}  // namespace gb
