// ads/mediation_manager.h — MediationManager, the game's one manager over the mediation SDK.
//
// It starts the SDK after every scene load (which also asks for a fresh interstitial), answers whether an
// interstitial is ready and whether a rewarded video is available, shows either on request, forwards the
// pause notification to the SDK, and runs the reward dispatch (ads/reward_dispatch.h) when a rewarded
// video has been watched to its end. Rewarded videos are never requested: the SDK keeps them loaded.
//
// One manager per run, as AdNetworkScript: the first one publishes itself in `instance` and survives scene
// changes; a copy destroys itself during its creation (no further call, no handler, no scene hook). While
// active and enabled it runs OnLevelFinishedLoading after each scene load, the first one included.
// Registering its handlers again after each load has no effect, so one reward makes one dispatch.
//
// Every log line it writes starts with "zandor-script: ", except "Level Loaded", "Scene Loaded :  <name>"
// and "Banner Hide". Screens reach it through ads/adverts.h (`MediationManager::live(game)`).
#pragma once

#include <string>

#include "platform/ads/mediation_sdk.h"
#include "platform/engine/game.h"

namespace gb {

class MediationManager;

// The manager's shared (static) fields. The three texts are advertising settings: never logged or shown.
struct MediationShared {
    explicit MediationShared(Game& game);  // reads them from the settings
    Handle<MediationManager> instance;     // the live manager: set by the first one created, never cleared
    std::string appKey;                    // the SDK's application key
    std::string uniqueUserId;              // the user identifier given at start (the same for every install)
    std::string INTERSTITIAL_INSTANCE_ID;  // the demand-only interstitial's instance (empty by default)
};

enum class SceneLoadMode { Single, Additive };

class MediationManager final : public Component {
    GB_COMPONENT(MediationManager)
    MediationManager() = default;
    MediationManager(const MediationManager&) : Component() {}

    static void describe(ClassInfo& c);
    // The live manager, or nullptr with one log line.
    static MediationManager* live(Game& game);

    void Awake() override;  // the first manager publishes itself; a copy destroys itself at once
    // Subscribes OnLevelFinishedLoading to the scene-loaded notification. The engine keeps a hook until
    // its component is gone, so the hook is registered once and does nothing while the manager is
    // inactive: the same as unsubscribing when it becomes inactive and subscribing again when active.
    void OnEnable() override;
    void Start() override;      // logs that the manager has started
    void OnDestroy() override;  // removes this manager's handlers from the SDK
    // Logs "zandor-script: OnApplicationPause = True|False" and tells the SDK.
    void OnApplicationPause(bool paused) override;

    bool isRewardedVideoAvailable();  // asks the SDK; no log
    void ShowRewardedVideo();         // the default placement; does not check availability (callers do)
    bool IsAdLoad();                  // an interstitial is ready
    void ShowInterstitial();          // shows a ready interstitial, else logs that none is; loads none
    void ShowBanner();                // the SDK's banner (never loaded by the game)
    void HideBanner();                // logs "Banner Hide", then hides it
    void LoadInterstitialButtonClicked();
    void LoadDemandOnlyInterstitial();  // instance INTERSTITIAL_INSTANCE_ID
    void ShowDemandOnlyInterstitial();
    void EventsIntitialized();  // the SDK start-up sequence, handlers included
    void OnLevelFinishedLoading(const std::string& scene, SceneLoadMode mode);  // start-up, then two lines

    // --- SDK event handlers, registered in this order ------------------------------------------------
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const MediationError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const MediationError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();    // no reload
    void InterstitialAdRewardedEvent();  // no reward
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() {}
    void RewardedVideoAvailabilityChangedEvent(bool) {}
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent(const MediationPlacement& placement);  // the reward dispatch
    void RewardedVideoAdShowFailedEvent(const MediationError&) {}

private:
    MediationSdk& sdk();
    bool subscribed_ = false;  // the scene hook is registered once; it runs only while active and enabled
};

}  // namespace gb
