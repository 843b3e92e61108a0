/*
 * Simulates a mediation SDK that times loads, puts full-screen adverts on the shared screen and
 * reports through events. A slot goes from Idle to Loading when a load starts, and tick moves it
 * to Ready or back to Idle once the load is due. Units must be started by init first, or their
 * loads end in a failure. Interstitials and banners load on request, while rewarded videos load by
 * themselves after init, after a close and after a failure. Events pass through the runtime's
 * queue, so handlers run outside the call that caused them.
 */
#include "platform/ads/mediation_sdk.h"

#include "platform/ads/ads_runtime.h"

namespace gb {

MediationSdk::MediationSdk(AdsRuntime& runtime) : rt_(runtime) {}

template <class F>
void MediationSdk::post(F raise) {
    rt_.post(std::move(raise));
}

const AdFailures& MediationSdk::failures() const {
    return rt_.settings().mediation.failures;
}

// --- set-up ---------------------------------------------------------------------------------------------

void MediationSdk::setClientSideCallbacks(bool on) {
    clientSide_ = on;
}

void MediationSdk::validateIntegration() {
    rt_.game().log().line(
        "mediation: integration check: simulated adapters for rewarded video, interstitial and banner are "
        "present");
}

void MediationSdk::setUserId(const std::string& id) {
    userId_ = id;
}

void MediationSdk::init(const std::string& appKey) {
    init(appKey, {MediationUnit::RewardedVideo, MediationUnit::Interstitial, MediationUnit::Banner});
}

// Can be called again to add units: those already running are skipped, so a rewarded load is not
// started twice. A refused call starts no unit.
void MediationSdk::init(const std::string& appKey, const std::vector<MediationUnit>& units) {
    if (appKey.empty()) {
        rt_.game().log().line("mediation: init refused: no application key");
        return;
    }
    for (MediationUnit u : units) {
        bool& started = units_[static_cast<int>(u)];
        if (started) continue;
        started = true;
        if (u == MediationUnit::RewardedVideo) startRewardedLoad(0);
    }
}

bool MediationSdk::initialized(MediationUnit unit) const {
    return units_[static_cast<int>(unit)];
}

void MediationSdk::onApplicationPause(bool paused) {
    paused_ = paused;
}

// Misuse is not reported on the spot: the failure is kept in forced, and tick delivers it through
// the same path as an ordinary failed load. A missing init takes precedence over a bad request.
void MediationSdk::startLoad(Slot& s, const AdKindSettings& k, MediationUnit unit, bool validRequest) {
    s.state = State::Loading;
    s.forced.reset();
    if (!initialized(unit))
        s.forced = failures().notInitialised;
    else if (!validRequest)
        s.forced = failures().invalidRequest;
    AdKindSettings now = k;
    if (s.forced) now.latency = 0;
    s.load.begin(rt_.now(), now);
}

// Returns whether the screen took the advert. Callers use up their slot only after true, so an
// advert refused as busy stays loaded and can be shown later.
bool MediationSdk::presentModal(AdFullScreenView::Kind kind, double length, std::function<void(bool)> ended,
                                std::function<void()> clicked) {
    AdPresentation p;
    p.view.kind = kind;
    p.view.network = "mediation";
    p.view.length = length;
    p.view.closable = true;
    p.view.label = rt_.settings().advertiser;
    p.ended = std::move(ended);
    p.clicked = std::move(clicked);
    return rt_.screen().present(std::move(p));
}

// --- interstitials --------------------------------------------------------------------------------------

void MediationSdk::loadInterstitial() {
    // A second load of a ready advert only repeats the ready event, and one already under way is
    // left to report by itself. Both still count in interstitialLoads_.
    ++interstitialLoads_;
    if (interstitial_.state == State::Ready) {
        post([this] { interstitialAdReady.raise(); });
        return;
    }
    if (interstitial_.state == State::Loading) return;
    startLoad(interstitial_, rt_.settings().mediation.interstitial, MediationUnit::Interstitial, true);
}

// The cap is checked at each question and leaves the slot alone. With a cap of 30, an advert
// loaded 12 game seconds after the last close is Ready but answers false here, then true from
// about 30 on.
bool MediationSdk::isInterstitialReady() const {
    return interstitial_.state == State::Ready && !rt_.interstitialCapped();
}

void MediationSdk::showInterstitial() {
    if (!isInterstitialReady()) {
        post([this, e = error(failures().notReady)] { interstitialAdShowFailed.raise(e); });
        return;
    }
    bool shown = presentModal(
        AdFullScreenView::Kind::Interstitial, rt_.settings().mediation.interstitial.length,
        [this](bool) { post([this] { interstitialAdClosed.raise(); }); },
        [this] { post([this] { interstitialAdClicked.raise(); }); });
    if (!shown) {
        post([this, e = error(failures().busy)] { interstitialAdShowFailed.raise(e); });
        return;
    }
    // One load gives one showing. Nothing here loads the next interstitial, so the caller has to
    // ask again.
    interstitial_.state = State::Idle;
    post([this] {
        interstitialAdOpened.raise();
        interstitialAdShowSucceeded.raise();
    });
}

// --- demand-only interstitials --------------------------------------------------------------------------

void MediationSdk::loadISDemandOnlyInterstitial(const std::string& id) {
    // Creates the slot on first use of an id. An empty id gets one too, and its load then ends as
    // an invalid request if the interstitial unit is initialised.
    Slot& s = demandOnly_[id];
    if (s.state == State::Ready) {
        post([this, id] { demandOnlyInterstitialReady.raise(id); });
        return;
    }
    if (s.state == State::Loading) return;
    startLoad(s, rt_.settings().mediation.demandOnly, MediationUnit::Interstitial, !id.empty());
}

bool MediationSdk::isISDemandOnlyInterstitialReady(const std::string& id) const {
    auto it = demandOnly_.find(id);
    return it != demandOnly_.end() && it->second.state == State::Ready && !rt_.interstitialCapped();
}

void MediationSdk::showISDemandOnlyInterstitial(const std::string& id) {
    if (!isISDemandOnlyInterstitialReady(id)) {
        post([this, id, e = error(failures().notReady)] { demandOnlyInterstitialShowFailed.raise(id, e); });
        return;
    }
    bool shown = presentModal(
        AdFullScreenView::Kind::Interstitial, rt_.settings().mediation.demandOnly.length,
        [this, id](bool) { post([this, id] { demandOnlyInterstitialClosed.raise(id); }); },
        [this, id] { post([this, id] { demandOnlyInterstitialClicked.raise(id); }); });
    if (!shown) {
        post([this, id, e = error(failures().busy)] { demandOnlyInterstitialShowFailed.raise(id, e); });
        return;
    }
    demandOnly_[id].state = State::Idle;
    post([this, id] { demandOnlyInterstitialOpened.raise(id); });
}

// --- rewarded videos ------------------------------------------------------------------------------------

void MediationSdk::setAvailable(bool on) {
    if (rewardedAvailable_ == on) return;
    rewardedAvailable_ = on;
    post([this, on] { rewardedVideoAvailabilityChanged.raise(on); });
}

// Does nothing while a video is available or loading, so callers need not check first. A positive
// delay only notes the time, and tick calls again with 0 when it has come.
void MediationSdk::startRewardedLoad(double delay) {
    if (!initialized(MediationUnit::RewardedVideo) || rewardedAvailable_ || rewarded_.load.active()) return;
    if (delay > 0) {
        rewardedRetryAt_ = rt_.now() + delay;
        return;
    }
    rewardedRetryAt_ = -1;
    startLoad(rewarded_, rt_.settings().mediation.rewarded, MediationUnit::RewardedVideo, true);
}

void MediationSdk::showRewardedVideo() {
    showRewardedVideo(rt_.settings().mediation.placement);
}

void MediationSdk::showRewardedVideo(const std::string& placement) {
    if (!rewardedAvailable_) {
        post([this, e = error(failures().notReady)] { rewardedVideoAdShowFailed.raise(e); });
        return;
    }
    const MediationSettings& s = rt_.settings().mediation;
    // Copied into the closure, so the reward is the one configured at the moment of showing even
    // if the settings change during the advert.
    MediationPlacement where{placement, s.rewardName, s.rewardAmount};
    bool shown = presentModal(
        AdFullScreenView::Kind::RewardedVideo, s.rewarded.length,
        [this, where](bool watched) {
            // A video closed early skips the ended and rewarded events but still raises closed.
            // The queue keeps posting order, so the reward reaches handlers before the close.
            if (watched) {
                post([this] { rewardedVideoAdEnded.raise(); });
                if (clientSide_)
                    post([this, where] { rewardedVideoAdRewarded.raise(where); });
                else
                    rt_.game().log().line(
                        "mediation: reward reported to the server (client-side callbacks are off)");
            }
            post([this] { rewardedVideoAdClosed.raise(); });
            startRewardedLoad(0);
        },
        nullptr);
    if (!shown) {
        post([this, e = error(failures().busy)] { rewardedVideoAdShowFailed.raise(e); });
        return;
    }
    rewarded_.state = State::Idle;
    post([this] { rewardedVideoAdOpened.raise(); });
    // Clears the flag at once, although its event waits in the queue. Left set, it would make
    // startRewardedLoad return early when the advert closes, and the next video would not load.
    setAvailable(false);
    post([this] { rewardedVideoAdStarted.raise(); });
}

// --- banner ---------------------------------------------------------------------------------------------

void MediationSdk::loadBanner(AdCorner position) {
    // The new corner counts even when a load is under way. Loading again over a ready banner takes
    // it off the screen until the new load succeeds, since collectBanners wants Ready.
    bannerCorner_ = position;
    if (banner_.state == State::Loading) return;
    startLoad(banner_, rt_.settings().mediation.banner, MediationUnit::Banner, true);
}

void MediationSdk::displayBanner() {
    bannerVisible_ = true;
}
void MediationSdk::hideBanner() {
    bannerVisible_ = false;
}

// Cancelling drops a pending load without an event. Visibility is kept, so a banner loaded later
// can appear without another displayBanner.
void MediationSdk::destroyBanner() {
    banner_.load.cancel();
    banner_.state = State::Idle;
}

void MediationSdk::collectBanners(std::vector<AdBannerEntry>& out) const {
    if (banner_.state != State::Ready || !bannerVisible_) return;
    AdBannerEntry e;
    e.view.network = "mediation";
    e.view.corner = bannerCorner_;
    e.view.label = rt_.settings().advertiser;
    out.push_back(std::move(e));
}

// --- between frames -------------------------------------------------------------------------------------

void MediationSdk::removeHandlersOf(const Component& o) {
    interstitialAdReady.removeAll(o);
    interstitialAdLoadFailed.removeAll(o);
    interstitialAdShowSucceeded.removeAll(o);
    interstitialAdShowFailed.removeAll(o);
    interstitialAdClicked.removeAll(o);
    interstitialAdOpened.removeAll(o);
    interstitialAdClosed.removeAll(o);
    interstitialAdRewarded.removeAll(o);
    rewardedVideoAdOpened.removeAll(o);
    rewardedVideoAdClosed.removeAll(o);
    rewardedVideoAvailabilityChanged.removeAll(o);
    rewardedVideoAdStarted.removeAll(o);
    rewardedVideoAdEnded.removeAll(o);
    rewardedVideoAdRewarded.removeAll(o);
    rewardedVideoAdShowFailed.removeAll(o);
    demandOnlyInterstitialReady.removeAll(o);
    demandOnlyInterstitialLoadFailed.removeAll(o);
    demandOnlyInterstitialOpened.removeAll(o);
    demandOnlyInterstitialClosed.removeAll(o);
    demandOnlyInterstitialShowFailed.removeAll(o);
    demandOnlyInterstitialClicked.removeAll(o);
    bannerAdLoaded.removeAll(o);
    bannerAdLoadFailed.removeAll(o);
}

// A supply other than Ready also withdraws what is already loaded: an interstitial silently, a
// rewarded video with an availability event. A loaded banner stays, and the demand-only supply is
// not changed here.
void MediationSdk::setSupply(MediationUnit unit, AdSupply supply) {
    MediationSettings& s = rt_.settings().mediation;
    double now = rt_.now();
    if (unit == MediationUnit::Interstitial) {
        s.interstitial.supply = supply;
        interstitial_.load.hurry(now);
        if (supply != AdSupply::Ready && interstitial_.state == State::Ready)
            interstitial_.state = State::Idle;
    } else if (unit == MediationUnit::RewardedVideo) {
        s.rewarded.supply = supply;
        rewarded_.load.hurry(now);
        if (supply == AdSupply::Ready)
            startRewardedLoad(0);
        else
            setAvailable(false);
    } else {
        s.banner.supply = supply;
        banner_.load.hurry(now);
    }
}

void MediationSdk::tick(double now) {
    const MediationSettings& s = rt_.settings().mediation;
    // Ends a due load and returns its failure, if there is one. A forced failure wins without a
    // draw from the random source. The load must be cancelled before returning, because
    // startRewardedLoad refuses to begin while it is active.
    auto settle = [&](Slot& slot, const AdKindSettings& k) {
        std::optional<AdFailure> f =
            slot.forced ? slot.forced : slot.load.settle(k, failures(), rt_.random());
        slot.load.cancel();
        slot.forced.reset();
        slot.state = f ? State::Idle : State::Ready;
        return f;
    };
    if (interstitial_.load.due(now)) {
        if (auto f = settle(interstitial_, s.interstitial))
            post([this, e = error(*f)] { interstitialAdLoadFailed.raise(e); });
        else
            post([this] { interstitialAdReady.raise(); });
    }
    // Handlers run after tick, so a load they start cannot add slots to demandOnly_ during this
    // loop.
    for (auto& [id, slot] : demandOnly_) {
        if (!slot.load.due(now)) continue;
        if (auto f = settle(slot, s.demandOnly))
            post([this, id = id, e = error(*f)] { demandOnlyInterstitialLoadFailed.raise(id, e); });
        else
            post([this, id = id] { demandOnlyInterstitialReady.raise(id); });
    }
    if (rewarded_.load.due(now)) {
        // A failed rewarded load raises no event. With a retry of 10, a load failing at 42 is
        // followed by the next at 52; a retry of 0 becomes a millisecond, which leaves the restart
        // to a later tick.
        if (settle(rewarded_, s.rewarded))
            startRewardedLoad(s.rewardedRetry > 0 ? s.rewardedRetry : 1e-3);
        else
            setAvailable(true);
    } else if (rewardedRetryAt_ >= 0 && now + 1e-9 >= rewardedRetryAt_) {
        startRewardedLoad(0);
    }
    if (banner_.load.due(now)) {
        if (auto f = settle(banner_, s.banner))
            post([this, e = error(*f)] { bannerAdLoadFailed.raise(e); });
        else
            post([this] { bannerAdLoaded.raise(); });
    }
}

}  // namespace gb
