/*
 * Shows a splash advert on request and, when init asked for it, each time the game returns from
 * the background, which tick detects by comparing this frame's pause state with the last.
 */
#include "platform/ads/splash_sdk.h"

#include "platform/ads/ads_runtime.h"

namespace gb {

void SplashSdk::init(const std::string& appId, bool returnAds) {
    if (appId.empty()) {
        rt_.game().log().line("splash: init refused: no application identifier");
        return;
    }
    initialized_ = true;
    returnAds_ = returnAds;
}

void SplashSdk::showSplash() {
    Log& log = rt_.game().log();
    if (!initialized_) {
        log.line("splash: not initialised; no splash shown");
        return;
    }
    const SplashSettings& s = rt_.settings().splash;
    // With a fill of 0.25, a draw of 0.25 or more shows nothing; a fill of 1 takes no draw.
    if (s.fill < 1 && rt_.random().value() >= s.fill) {
        log.line("splash: no splash advert to show");
        return;
    }
    AdPresentation p;
    p.view.kind = AdFullScreenView::Kind::Splash;
    p.view.network = "splash";
    p.view.length = s.length;
    p.view.closable = true;
    p.view.label = rt_.settings().advertiser;
    if (!rt_.screen().present(std::move(p))) {
        log.line("splash: an advert is already on screen; no splash shown");
        return;
    }
    ++shown_;
}

void SplashSdk::tick() {
    Game& g = rt_.game();
    if (inBackground_ && !g.applicationPaused() && returnAds_) showSplash();
    // Updated after the test above, which needs the previous frame's value. A pause under a modal
    // does not count as background.
    inBackground_ = g.applicationPaused() && !g.modal();
}

}  // namespace gb
