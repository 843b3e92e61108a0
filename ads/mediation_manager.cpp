/*
 * Drives the mediation SDK from scene loads: OnEnable registers a hook, and each notification runs
 * the start-up sequence, which attaches the handlers, initialises the SDK and asks for an
 * interstitial. Between loads, the public operations pass requests straight to the SDK, with a
 * readiness check before an interstitial is shown. The SDK answers through the handlers, most of
 * which log or do nothing, while the rewarded video one runs the reward dispatch. The identifiers
 * used on the way come from the shared fields, filled once from the settings.
 */
#include "ads/mediation_manager.h"

#include "ads/reward_dispatch.h"
#include "platform/ads/ads_runtime.h"

namespace gb {

// Copies the texts out of the settings once, when the shared fields are built. A later change to
// the settings does not reach these copies.
MediationShared::MediationShared(Game& game) {
    const MediationSettings& s = adsRuntime(game).settings().mediation;
    appKey = s.appKey;
    uniqueUserId = s.userId;
    INTERSTITIAL_INSTANCE_ID = s.demandOnlyInstance;
}

void MediationManager::describe(ClassInfo& c) {
    c.op("isRewardedVideoAvailable", &MediationManager::isRewardedVideoAvailable);
    c.op("ShowRewardedVideo", &MediationManager::ShowRewardedVideo);
    c.op("IsAdLoad", &MediationManager::IsAdLoad);
    c.op("ShowInterstitial", &MediationManager::ShowInterstitial);
    c.op("ShowBanner", &MediationManager::ShowBanner);
    c.op("HideBanner", &MediationManager::HideBanner);
    c.op("LoadInterstitialButtonClicked", &MediationManager::LoadInterstitialButtonClicked);
    c.op("LoadDemandOnlyInterstitial", &MediationManager::LoadDemandOnlyInterstitial);
    c.op("ShowDemandOnlyInterstitial", &MediationManager::ShowDemandOnlyInterstitial);
    c.op("EventsIntitialized", &MediationManager::EventsIntitialized);
    // Readings receive a const manager, so they cannot use the non-const sdk() and go to the
    // runtime through the game instead. They must give the same answers as the methods of the same
    // name.
    c.reading<MediationManager>("isRewardedVideoAvailable", [](const MediationManager& m) {
        return Value::of(adsRuntime(m.game()).mediation().isRewardedVideoAvailable());
    });
    c.reading<MediationManager>("IsAdLoad", [](const MediationManager& m) {
        return Value::of(adsRuntime(m.game()).mediation().isInterstitialReady());
    });
}

MediationManager* MediationManager::live(Game& game) {
    return game.shared<MediationShared>().instance.live("MediationManager.instance");
}

MediationSdk& MediationManager::sdk() {
    return adsRuntime(game()).mediation();
}

// --- lifecycle ------------------------------------------------------------------------------------------

void MediationManager::Awake() {
    auto& s = game().shared<MediationShared>();
    // An occupied handle means another manager is already in charge. The return keeps this copy
    // from replacing it in the handle and from marking its own object to survive scene changes.
    if (s.instance.get()) {
        game().destroy(object());
        return;
    }
    s.instance = this;
    object().dontDestroyOnLoad();
}

void MediationManager::OnEnable() {
    // OnEnable can run again whenever the manager is re-enabled. Without this flag each run would
    // add another hook, and one scene load would then start the SDK several times.
    if (subscribed_) return;
    subscribed_ = true;
    game().onSceneLoaded(this, [this](const std::string& scene) {
        // The state is tested when the notification arrives, not when the hook is registered, so
        // disabling the manager takes effect from the next scene load. The notification carries
        // only the scene name, so the mode is always given as Single.
        if (isActiveAndEnabled()) OnLevelFinishedLoading(scene, SceneLoadMode::Single);
    });
}

void MediationManager::Start() {
    game().log().line("zandor-script: MediationManager Start called");
}

void MediationManager::OnDestroy() {
    // The runtime is looked up and not demanded, because it may be absent when the manager is
    // destroyed; in that case there is nothing to detach from.
    if (AdsRuntime* rt = game().findService<AdsRuntime>()) rt->mediation().removeHandlersOf(*this);
}

void MediationManager::OnApplicationPause(bool paused) {
    game().log().line(std::string("zandor-script: OnApplicationPause = ") + (paused ? "True" : "False"));
    sdk().onApplicationPause(paused);
}

// --- operations -----------------------------------------------------------------------------------------

bool MediationManager::isRewardedVideoAvailable() {
    return sdk().isRewardedVideoAvailable();
}

void MediationManager::ShowRewardedVideo() {
    sdk().showRewardedVideo();
}

bool MediationManager::IsAdLoad() {
    return sdk().isInterstitialReady();
}

void MediationManager::ShowInterstitial() {
    game().log().line("zandor-script: ShowInterstitialButtonClicked");
    // After a show, nothing here asks for another interstitial. The next request comes from the
    // start-up sequence of a later scene load or from LoadInterstitialButtonClicked().
    if (sdk().isInterstitialReady())
        sdk().showInterstitial();
    else
        game().log().line("zandor-script: isInterstitialReady - False");
}

void MediationManager::ShowBanner() {
    sdk().displayBanner();
}

void MediationManager::HideBanner() {
    game().log().line("Banner Hide");
    sdk().hideBanner();
}

void MediationManager::LoadInterstitialButtonClicked() {
    game().log().line("zandor-script: LoadInterstitialButtonClicked");
    sdk().loadInterstitial();
}

void MediationManager::LoadDemandOnlyInterstitial() {
    game().log().line("zandor-script: LoadDemandOnlyInterstitialButtonClicked");
    // Loading and showing must name the same instance, so both operations read it from the one
    // shared field.
    sdk().loadISDemandOnlyInterstitial(game().shared<MediationShared>().INTERSTITIAL_INSTANCE_ID);
}

void MediationManager::ShowDemandOnlyInterstitial() {
    game().log().line("zandor-script: ShowDemandOnlyInterstitialButtonClicked");
    // A reference to the shared text, so the readiness check and the show below cannot refer to
    // different instances.
    const std::string& id = game().shared<MediationShared>().INTERSTITIAL_INSTANCE_ID;
    if (sdk().isISDemandOnlyInterstitialReady(id))
        sdk().showISDemandOnlyInterstitial(id);
    else
        game().log().line("zandor-script: isISDemandOnlyInterstitialReady - False");
}

// Runs once per scene load, not once per game, so each step here is repeated with every scene. The
// order matters: handlers first, then the user id, then initialisation, then the first request.
void MediationManager::EventsIntitialized() {
    MediationSdk& m = sdk();
    const MediationShared& s = game().shared<MediationShared>();
    m.setClientSideCallbacks(true);
    m.validateIntegration();
    // All handlers are attached before init(), so events raised during initialisation already have
    // their listeners.
    m.interstitialAdReady.add(*this, &MediationManager::InterstitialAdReadyEvent);
    m.interstitialAdLoadFailed.add(*this, &MediationManager::InterstitialAdLoadFailedEvent);
    m.interstitialAdShowSucceeded.add(*this, &MediationManager::InterstitialAdShowSucceededEvent);
    m.interstitialAdShowFailed.add(*this, &MediationManager::InterstitialAdShowFailedEvent);
    m.interstitialAdClicked.add(*this, &MediationManager::InterstitialAdClickedEvent);
    m.interstitialAdOpened.add(*this, &MediationManager::InterstitialAdOpenedEvent);
    m.interstitialAdClosed.add(*this, &MediationManager::InterstitialAdClosedEvent);
    m.interstitialAdRewarded.add(*this, &MediationManager::InterstitialAdRewardedEvent);
    m.rewardedVideoAdOpened.add(*this, &MediationManager::RewardedVideoAdOpenedEvent);
    m.rewardedVideoAdClosed.add(*this, &MediationManager::RewardedVideoAdClosedEvent);
    m.rewardedVideoAvailabilityChanged.add(*this, &MediationManager::RewardedVideoAvailabilityChangedEvent);
    m.rewardedVideoAdStarted.add(*this, &MediationManager::RewardedVideoAdStartedEvent);
    m.rewardedVideoAdEnded.add(*this, &MediationManager::RewardedVideoAdEndedEvent);
    m.rewardedVideoAdRewarded.add(*this, &MediationManager::RewardedVideoAdRewardedEvent);
    m.rewardedVideoAdShowFailed.add(*this, &MediationManager::RewardedVideoAdShowFailedEvent);
    // Set ahead of init(), so the SDK already has the user identifier when it starts.
    m.setUserId(s.uniqueUserId);
    m.init(s.appKey);
    m.validateIntegration();
    // This call names the three ad units in use, where the one above passes the key alone.
    m.init(s.appKey, {MediationUnit::RewardedVideo, MediationUnit::Interstitial, MediationUnit::Banner});
    // Only an interstitial is requested, and only once the SDK has been initialised.
    m.loadInterstitial();
}

void MediationManager::OnLevelFinishedLoading(const std::string& scene, SceneLoadMode) {
    // The start-up runs before the two log lines, so anything a handler logs during it appears
    // above "Level Loaded". The load mode is ignored.
    EventsIntitialized();
    game().log().line("Level Loaded");
    game().log().line("Scene Loaded :  " + scene);
}

// --- SDK event handlers ---------------------------------------------------------------------------------

void MediationManager::InterstitialAdReadyEvent() {
    game().log().line("zandor-script: I got InterstitialAdReadyEvent");
}
void MediationManager::InterstitialAdLoadFailedEvent(const MediationError& e) {
    game().log().line("zandor-script: I got InterstitialAdLoadFailedEvent, code: " + std::to_string(e.code) +
                      ", description : " + e.description);
}
void MediationManager::InterstitialAdShowSucceededEvent() {
    game().log().line("zandor-script: I got InterstitialAdShowSucceededEvent");
}
void MediationManager::InterstitialAdShowFailedEvent(const MediationError& e) {
    // The spacing differs from the load failure text: code 7 gives "code :  7" here but "code: 7"
    // there, so a search of the log has to allow for both.
    game().log().line("zandor-script: I got InterstitialAdShowFailedEvent, code :  " +
                      std::to_string(e.code) + ", description : " + e.description);
}
void MediationManager::InterstitialAdClickedEvent() {
    game().log().line("zandor-script: I got InterstitialAdClickedEvent");
}
void MediationManager::InterstitialAdOpenedEvent() {
    game().log().line("zandor-script: I got InterstitialAdOpenedEvent");
}
void MediationManager::InterstitialAdClosedEvent() {
    game().log().line("zandor-script: I got InterstitialAdClosedEvent");
}
void MediationManager::InterstitialAdRewardedEvent() {
    // Only logs. The reward dispatch is reached from the rewarded video event below, not from an
    // interstitial.
    game().log().line("zandor-script: I got InterstitialAdRewardedEvent");
}
void MediationManager::RewardedVideoAdRewardedEvent(const MediationPlacement&) {
    // The placement is ignored, so every placement leads to the same dispatch. No load follows,
    // unlike in AdNetworkScript, which requests its next video itself.
    dispatchReward(game());
}

}  // namespace gb
