/*
 * Handles the main menu's panels, links and exit. Start decides from counters in the progress
 * store which panels appear, and writes the updated values back for the next start. The button
 * operations are stateless: they show or hide a panel, quit, or build an address from the links
 * settings and pass it to the platform. Store links go through one encoder, whereas the privacy
 * address is opened as it is set.
 */
#include "frontend/main_menu.h"

#include "ads/adverts.h"
#include "core/progress_keys.h"
#include "core/wallet.h"
#include "platform/store/progress_store.h"

namespace gb {

void MainMenuScript::describe(ClassInfo& c) {
    c.op("LikeClicked", &MainMenuScript::LikeClicked);
    c.op("MoreAppsClicked", &MainMenuScript::MoreAppsClicked);
    c.op("VardelLink", &MainMenuScript::VardelLink);
    c.op("QuenbyLink", &MainMenuScript::QuenbyLink);
    c.op("privacyLink", &MainMenuScript::privacyLink);
    c.op("ShowExitdialouge", &MainMenuScript::ShowExitdialouge);
    c.op("ConfirmExit", &MainMenuScript::ConfirmExit);
    c.op("CancleExit", &MainMenuScript::CancleExit);
}

// A reference that yields no object is skipped, so a scene may leave out a panel.
static void setActive(const ObjectRef& ref, bool on) {
    if (Object* o = ref.get()) o->setActive(on);
}

void MainMenuScript::Start() {
    ProgressStore& store = game().store();
    if (store.getInt(keys::kPrivacyShown) == 0) {
        // Marked when the notice is shown, not when it is closed, so a later Start does not show
        // it again even if it was left open.
        store.setInt(keys::kPrivacyShown, 1);
        setActive(privacyDial, true);
    }
    const int rated = store.getInt(keys::kAlreadyRated, 0);
    const int count = store.getInt(keys::kRateCont, 0);
    // Tests the count from before this start's increment: 0 hides the prompt, 1 shows it, 2 hides
    // it. The saturating add below matters here, since a count wrapped to a negative odd number
    // would give -1 for count % 2 and never match.
    setActive(RateDialouge, count % 2 == 1 && rated == 0);
    store.setInt(keys::kRateCont, saturatingAdd(count, 1));
}

void MainMenuScript::Update() {
    if (game().input().backKey()) ShowExitdialouge();
}

void MainMenuScript::LikeClicked() {
    game().openUrl(storePageUrl(links.packageId));
}

void MainMenuScript::MoreAppsClicked() {
    game().openUrl(storeSearchUrl(links.publisher));
}

void MainMenuScript::VardelLink() {
    game().openUrl(storePageUrl(links.vardelPackageId));
}

void MainMenuScript::QuenbyLink() {
    game().openUrl(storePageUrl(links.quenbyPackageId));
}

void MainMenuScript::privacyLink() {
    game().openUrl(links.privacyUrl);
}

void MainMenuScript::ShowExitdialouge() {
    setActive(ExitDialouge, true);
    ads::mediationShowInterstitial(game());
}

void MainMenuScript::ConfirmExit() {
    game().quit();
}

void MainMenuScript::CancleExit() {
    setActive(ExitDialouge, false);
}

void OpenURL::describe(ClassInfo& c) {
    c.op("OpenTab", &OpenURL::OpenTab);
}

void OpenURL::OpenTab(std::string URL) {
    game().openUrl(URL);
}

// Works byte by byte, so a UTF-8 character outside ASCII becomes several escapes. For example "a&b
// c" gives "a%26b+c" with spaceAsPlus and "a%26b%20c" without.
static std::string encodeQuery(const std::string& s, bool spaceAsPlus) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would make ch >> 4 a negative index into hex.
    for (unsigned char ch : s) {
        bool plain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                     ch == '-' || ch == '.' || ch == '_' || ch == '~';
        if (plain) {
            out += static_cast<char>(ch);
        } else if (ch == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            // High half first, then low half: '&' is 0x26, so the digits are 2 and 6.
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

std::string storePageUrl(const std::string& packageId) {
    return "market://details?id=" + encodeQuery(packageId, false);
}

std::string storeSearchUrl(const std::string& publisher) {
    return "market://search?q=" + encodeQuery(publisher, true);
}

}  // namespace gb
