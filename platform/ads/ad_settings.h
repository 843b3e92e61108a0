// platform/ads/ad_settings.h — the advertising settings: the identifiers the game hands to the SDKs, and how
// the simulated SDKs behave (fill rate, load latency, failures, advert length).
//
// Read from data/ads.json (see AdSettings::load for the layout). Identifiers and keys are never logged or
// shown: nothing in platform/ads prints them, and the game's managers pass them straight to the SDKs.
// Built-in defaults hold no identifier at all: without the file every load fails with "invalid request".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gb {

class Log;

// Where the adverts of one kind come from. `Settings` draws each load from the fill rate; the others are
// what the scenario runner's `ads ...` command sets.
enum class AdSupply { Settings, Ready, None, Fail };

// An SDK's error: an integer code and a text (the ad network reports only the text).
struct AdFailure {
    int code = 0;
    std::string message;
};

// How one kind of advert behaves.
struct AdKindSettings {
    double fill = 1.0;     // chance that a load fills, 0 … 1
    double latency = 1.0;  // real seconds from a load to its loaded / failed event (0: the next frame)
    double length = 5.0;   // real seconds a full-screen advert plays (headless with no script it then ends)
    AdSupply supply = AdSupply::Settings;
};

// The failures an SDK reports. `noFill` and `error` end loads (a draw above the fill rate, or a runner
// `=none` / `=fail`); the rest answer misuse.
struct AdFailures {
    AdFailure noFill{3, "No fill"};
    AdFailure error{2, "Network error"};
    AdFailure invalidRequest{1, "Invalid request: no ad unit"};
    AdFailure notInitialised{0, "The SDK is not initialised"};
    AdFailure notReady{509, "No ads to show"};
    AdFailure busy{1036, "An advert is already showing"};
};

struct AdNetworkSettings {
    // Identifiers: never logged or shown.
    std::string appId;             // SDK initialisation
    std::string interstitialUnit;  // every interstitial
    std::string rewardedUnit;      // every rewarded-video load
    std::string bannerUnit;        // all three banner views (empty by default)
    std::string testDevice;        // the ad request's test-device list
    // Behaviour.
    AdKindSettings banner{1.0, 0.8, 0.0};
    AdKindSettings interstitial{0.9, 1.5, 5.0};
    AdKindSettings rewarded{0.9, 2.0, 15.0};
    double rewardAmount = 1;  // what a completed rewarded video reports
    std::string rewardType = "coins";
    AdFailures failures;
};

struct MediationSettings {
    // Identifiers: never logged or shown.
    std::string appKey;              // SDK initialisation
    std::string userId;              // the user identifier (a fixed text)
    std::string demandOnlyInstance;  // the demand-only interstitial's instance (empty by default)
    // Behaviour.
    AdKindSettings interstitial{0.9, 1.5, 5.0};
    AdKindSettings rewarded{0.9, 2.0, 15.0};
    AdKindSettings demandOnly{0.9, 1.5, 5.0};
    AdKindSettings banner{1.0, 0.8, 0.0};
    double rewardedRetry = 10;  // real seconds before the SDK loads again after a failed rewarded load
    std::string placement = "DefaultRewardedVideo";  // the default placement and its reward
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
    AdFailures failures{{509, "No fill"},          {520, "Network error"},
                        {501, "Invalid instance"}, {508, "Init not called"},
                        {509, "No ads to show"},   {1036, "An advert is already showing"}};
};

struct SplashSettings {
    std::string appId;  // never logged or shown
    double fill = 1.0;
    double length = 3.0;  // real seconds the splash stays up (a tap closes it sooner)
};

struct AdSettings {
    AdNetworkSettings network;
    MediationSettings mediation;
    SplashSettings splash;
    std::string advertiser = "Test advert";  // the line a test advert's card shows
    // The SDKs' frequency cap: the least game seconds from the close of a full-screen advert (an
    // interstitial or a rewarded video, of either SDK; the splash does not count) to the next interstitial.
    // An interstitial asked for sooner is reported not ready. 0: no cap. Rewarded videos are never capped.
    double interstitialCap = 30;

    // Reads the settings file. A missing or malformed file, or a value of the wrong type, leaves the
    // defaults in place and writes one log line naming the file or the key (never an identifier); a
    // number out of its range is brought to the nearest end of it, and the line says from what to what.
    //
    //   { "advertiser": "…", "interstitialCap": seconds,
    //     "network":   { "appId", "interstitialUnit", "rewardedUnit", "bannerUnit", "testDevice",
    //                    "banner" | "interstitial" | "rewarded": { "fill", "latency", "length" },
    //                    "reward": { "amount", "type" },
    //                    "failures": { "noFill" | "error" | …: { "code", "message" } } },
    //     "mediation": { "appKey", "userId", "demandOnlyInstance",
    //                    "interstitial" | "rewarded" | "demandOnly" | "banner": { … },
    //                    "rewardedRetry", "reward": { "placement", "name", "amount" }, "failures": { … } },
    //     "splash":    { "appId", "fill", "length" } }
    static AdSettings load(const std::string& path, Log& log);
    // The same, with the lines in `problems` instead of a log (empty: the file is used as it stands).
    static AdSettings read(const std::string& path, std::vector<std::string>& problems);
};

// The problems load() would log for the settings file at `path` (the start-up check of the data files).
std::vector<std::string> checkAdSettings(const std::string& path);

// Bounds of what a settings file or --ads may set, in seconds.
inline constexpr double kAdMaxSeconds = 3600;  // latencies, lengths, the frequency cap, retry delays

// Applies "key=value,key=value" (the app's --ads option). A key is `name`, `sdk.name` or `sdk.kind.name`,
// with sdk network | mediation | splash, kind banner | interstitial | rewarded | demandOnly, and name
// fill (0 … 1) | latency (s, 0 … 3600) | length (s, above 0, at most 3600); a bare name applies to every
// kind. `cap` (s, 0 … 3600, bare only) sets the interstitial frequency cap. Entries that do not parse or
// lie out of range are skipped with one log line each naming the entry and the bound; returns false when
// any was skipped.
bool applyAdOverrides(AdSettings& settings, std::string_view overrides, Log& log);

}  // namespace gb
