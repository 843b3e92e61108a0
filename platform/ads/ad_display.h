// platform/ads/ad_display.h — what the simulated ad SDKs have on screen, for the window to draw and for the
// player (or the scenario runner) to end.
//
// The SDKs own this state; the window only reads it and forwards the player's taps. Identifiers and keys
// never appear here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gb {

enum class AdCorner { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

struct AdBannerView {
    std::string network;           // "network" or "mediation" (which SDK shows it)
    int width = 320, height = 50;  // in phone points (the window scales them to the canvas)
    AdCorner corner = AdCorner::TopLeft;
    std::string label;  // the advertiser line the card shows
};

struct AdFullScreenView {
    enum class Kind { None, Interstitial, RewardedVideo, Splash } kind = Kind::None;
    std::string network;
    double elapsed = 0;    // real seconds it has been on screen
    double length = 0;     // real seconds until it has played to its end (videos) or may close by itself
    bool closable = true;  // the close button shows
    std::string label;
};

class AdDisplay {
public:
    virtual ~AdDisplay() = default;
    virtual std::vector<AdBannerView> banners() const = 0;
    virtual AdFullScreenView fullScreen() const = 0;
    // The player watched the advert on screen to its end (a rewarded video then pays).
    virtual void finish() = 0;
    // The player closed the advert early (a rewarded video pays nothing).
    virtual void close() = 0;
    // The player tapped the advert on screen (its call to action): the SDK reports leaving the application.
    virtual void click() {}
    // The player tapped banner `index` of banners(): it opens, leaves the application, and closes again.
    virtual void clickBanner(size_t index) { (void)index; }
};

// The display of the running game's SDKs, or nullptr when no SDK was started.
AdDisplay* adDisplay(class Game& game);

}  // namespace gb
