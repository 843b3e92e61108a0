// platform/ads/splash_sdk.h — the splash-ad SDK (simulated): a splash advert over the boot screen.
//
// The splash is not modal: the game keeps running under it (the boot's timeline goes on), it closes by
// itself after its length (a tap closes it sooner, in every mode), and a modal advert may cover it.
// With return ads on, coming back to the game from the background shows the splash again.
// The application identifier is never logged.
#pragma once

#include <string>

namespace gb {

class AdsRuntime;

class SplashSdk {
public:
    explicit SplashSdk(AdsRuntime& runtime) : rt_(runtime) {}

    // Initialises with the application identifier (an empty one is refused with a log line).
    void init(const std::string& appId, bool returnAds);
    bool initialized() const { return initialized_; }
    bool returnAds() const { return returnAds_; }
    // Shows the splash with the default settings; one log line when it cannot.
    void showSplash();
    int splashesShown() const { return shown_; }
    // Between frames: watches for the return from the background.
    void tick();

private:
    AdsRuntime& rt_;
    bool initialized_ = false;
    bool returnAds_ = false;
    bool inBackground_ = false;
    int shown_ = 0;
};

}  // namespace gb
