// platform/ads/ad_screen.h — the device screen the simulated SDKs show their adverts on.
//
// One full-screen advert at a time: an interstitial or a rewarded video is modal (the game stands still
// and gets the pause notification until it closes) and a second one is refused while it is up. The boot's
// splash is not modal: it lies over the game for its length, and a modal advert covers it meanwhile.
// Banners are drawn from what each SDK reports each time `banners()` is asked.
//
// Ends are applied between frames (`tick`): an end asked for by the player or the runner takes effect at
// the start of the next frame, before any game code runs.
#pragma once

#include <functional>
#include <vector>

#include "platform/ads/ad_display.h"

namespace gb {

class Game;

// Who ends a full-screen advert.
enum class AdEndMode {
    Auto,      // headless with no script: it ends by itself after its length, watched to the end
    Player,    // the window: the player closes it; closed after its full length it counts as watched
    Scripted,  // the scenario runner: only `ad finish` (watched) and `ad close` (early) end it
};

struct AdPresentation {
    AdFullScreenView view;                    // what the window draws (`elapsed` is kept by the screen)
    std::function<void(bool watched)> ended;  // once, between frames, when it leaves the screen
    std::function<void()> clicked;            // the player tapped its call to action
};

struct AdBannerEntry {
    AdBannerView view;
    std::function<void()> clicked;
};

class AdScreen final : public AdDisplay {
public:
    explicit AdScreen(Game& game);

    // Puts an advert up; false (nothing changes) when a modal advert is already up. A Splash is not modal.
    bool present(AdPresentation ad);
    bool modalShowing() const { return modal_.up; }
    // Game seconds since the last modal advert left the screen; infinity before the first one.
    double sinceModalClosed() const;
    bool splashShowing() const { return splash_.up; }
    void setEndMode(AdEndMode m) { mode_ = m; }
    AdEndMode endMode() const { return mode_; }
    // Each SDK adds the banners it has on screen to the list (in the order they were shown).
    void addBannerSource(std::function<void(std::vector<AdBannerEntry>&)> source);
    // Between frames: `realDt` more seconds on screen; applies ends that are due or were asked for.
    void tick(double realDt);

    std::vector<AdBannerView> banners() const override;
    AdFullScreenView fullScreen() const override;  // the modal advert, else the splash, else Kind::None
    void finish() override;                        // the top advert: watched to its end
    void close() override;                         // the top advert: closed early
    void click() override;
    void clickBanner(size_t index) override;

private:
    enum class EndRequest { None, Finish, Close };
    struct Slot {
        bool up = false;
        AdPresentation ad;
        double elapsed = 0;
        EndRequest request = EndRequest::None;
    };
    Slot* top();
    void end(Slot& s, bool watched);
    std::vector<AdBannerEntry> collect() const;

    Game& game_;
    Slot modal_, splash_;
    AdEndMode mode_ = AdEndMode::Auto;
    double modalClosedAt_ = -1;  // game time of the last modal close; < 0: none yet
    std::vector<std::function<void(std::vector<AdBannerEntry>&)>> bannerSources_;
};

}  // namespace gb
