// A component that writes down every ad SDK event it hears, for the SDK tests.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ads_runtime.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/engine/game.h"

namespace gb::test {

// Turns SDK events into short texts in the order they arrive, so a test can compare a whole
// sequence with one string. listenTo() attaches the handlers, the SDK calls them as frames run,
// and take() hands over what has gathered since the last call. Pauses go into a list of their own.
// The texts are what the tests compare against, so changing one breaks the expectations that quote
// it.
class Listener : public Component {
    GB_COMPONENT(Listener)
    std::vector<std::string> heard;
    // Kept apart from `heard` and not emptied by take(), so it shows the whole history of pauses
    // but not their place among the advert events.
    std::vector<std::string> pauses;

    // Joins the texts with ", " and empties the list, so two calls in a row give the events and
    // then "". A test can therefore use an empty result to show that nothing happened in between.
    std::string take() {
        std::string all;
        for (const auto& h : heard) all += (all.empty() ? "" : ", ") + h;
        heard.clear();
        return all;
    }

    void OnApplicationPause(bool p) override { pauses.push_back(p ? "pause" : "resume"); }

    // --- ad network ---
    void loaded(const NetworkAd&, const AdEventArgs&) { heard.push_back("loaded"); }
    void failed(const NetworkAd&, const AdFailedToLoadEventArgs& a) {
        heard.push_back("failed: " + a.message);
    }
    void opening(const NetworkAd&, const AdEventArgs&) { heard.push_back("opening"); }
    void closed(const NetworkAd&, const AdEventArgs&) { heard.push_back("closed"); }
    void left(const NetworkAd&, const AdEventArgs&) { heard.push_back("left"); }
    void started(const NetworkAd&, const AdEventArgs&) { heard.push_back("started"); }
    void rewarded(const NetworkAd&, const AdReward& r) {
        // The amount is cut to a whole number, so one coin reads "rewarded 1 coins" without
        // decimals.
        heard.push_back("rewarded " + std::to_string(int(r.amount)) + " " + r.type);
    }
    // Attaches the events shared by all ad network adverts. A handler is tied to this component as
    // well as to the method, so two listeners can follow the same advert.
    void listenTo(NetworkAd& ad) {
        ad.onAdLoaded.add(*this, &Listener::loaded);
        ad.onAdFailedToLoad.add(*this, &Listener::failed);
        ad.onAdOpening.add(*this, &Listener::opening);
        ad.onAdClosed.add(*this, &Listener::closed);
        ad.onAdLeavingApplication.add(*this, &Listener::left);
    }
    void listenTo(RewardBasedVideoAd& ad) {
        // The cast selects the overload for the base type; without it the call would choose this
        // same method again and never end.
        listenTo(static_cast<NetworkAd&>(ad));
        ad.onAdStarted.add(*this, &Listener::started);
        ad.onAdRewarded.add(*this, &Listener::rewarded);
    }

    // --- mediation ---
    void iReady() { heard.push_back("ready"); }
    void iLoadFailed(const MediationError& e) { heard.push_back("load failed " + err(e)); }
    void iShown() { heard.push_back("show succeeded"); }
    void iShowFailed(const MediationError& e) { heard.push_back("show failed " + err(e)); }
    void iClicked() { heard.push_back("clicked"); }
    void iOpened() { heard.push_back("opened"); }
    void iClosed() { heard.push_back("closed"); }
    void vOpened() { heard.push_back("video opened"); }
    void vClosed() { heard.push_back("video closed"); }
    // The flag becomes part of the text, so a change in either direction can be told apart in the
    // sequence.
    void vAvailable(bool on) { heard.push_back(on ? "available" : "unavailable"); }
    void vStarted() { heard.push_back("video started"); }
    void vEnded() { heard.push_back("video ended"); }
    void vRewarded(const MediationPlacement& p) { heard.push_back("rewarded at " + p.name); }
    void vShowFailed(const MediationError& e) { heard.push_back("video show failed " + err(e)); }
    void dReady(const std::string&) { heard.push_back("demand-only ready"); }
    // The instance name is ignored, so the text shows the error alone.
    void dLoadFailed(const std::string&, const MediationError& e) {
        heard.push_back("demand-only load failed " + err(e));
    }
    // Call this before the SDK does anything worth recording, because events raised earlier are
    // not repeated for a new handler.
    void listenTo(MediationSdk& m) {
        m.interstitialAdReady.add(*this, &Listener::iReady);
        m.interstitialAdLoadFailed.add(*this, &Listener::iLoadFailed);
        m.interstitialAdShowSucceeded.add(*this, &Listener::iShown);
        m.interstitialAdShowFailed.add(*this, &Listener::iShowFailed);
        m.interstitialAdClicked.add(*this, &Listener::iClicked);
        m.interstitialAdOpened.add(*this, &Listener::iOpened);
        m.interstitialAdClosed.add(*this, &Listener::iClosed);
        m.rewardedVideoAdOpened.add(*this, &Listener::vOpened);
        m.rewardedVideoAdClosed.add(*this, &Listener::vClosed);
        m.rewardedVideoAvailabilityChanged.add(*this, &Listener::vAvailable);
        m.rewardedVideoAdStarted.add(*this, &Listener::vStarted);
        m.rewardedVideoAdEnded.add(*this, &Listener::vEnded);
        m.rewardedVideoAdRewarded.add(*this, &Listener::vRewarded);
        m.rewardedVideoAdShowFailed.add(*this, &Listener::vShowFailed);
        m.demandOnlyInterstitialReady.add(*this, &Listener::dReady);
        m.demandOnlyInterstitialLoadFailed.add(*this, &Listener::dLoadFailed);
    }

private:
    // Gives the code and then the description, as in "509 No ads to show".
    static std::string err(const MediationError& e) { return std::to_string(e.code) + " " + e.description; }
};

// Advances the game by exactly `n` frames of `dt` seconds. Tests use it where the number of frames
// matters, such as the single frame that delivers waiting events, and g.run() where a length of
// time matters.
inline void frames(Game& g, int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) g.frame(dt);
}

}  // namespace gb::test
