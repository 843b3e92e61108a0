// core/progress_keys.h — every key the game keeps in the progress store, and their first values.
//
// The store holds signed 32-bit integers only. A key never written reads as 0 unless a reader names another
// default ("T_Levels", default 1; the settings' defaults are in settings/stored_settings.h). Flags are 0
// (not yet) and 1 (done). Nothing is ever deleted. Families are built from a prefix, a decimal number and
// (for one) a suffix: "Bus" N "Status", "Vide" N, "camber" N, "BodyColor" N and "WheelColor" N; the
// store's offers add "Video" K. The campaign and garage keys are read and written through core/progress.h,
// which holds their clamps.
#pragma once

#include <string>
#include <string_view>

namespace gb::keys {

// --- wallet -------------------------------------------------------------------------------------------
inline constexpr std::string_view kGameScore = "GameScore";  // cash balance
inline constexpr std::string_view kDiamonds = "Diamonds";    // diamond balance
inline constexpr std::string_view kBest = "Best";  // lifetime tally: grows by the new balance per payout

// --- campaign -----------------------------------------------------------------------------------------
inline constexpr std::string_view kCLevel = "C_Level";    // 1-based level to play, 1 … 20
inline constexpr std::string_view kTLevels = "T_Levels";  // unlocked levels, 1 … 20 (read with default 1)
inline constexpr int kTLevelsDefault = 1;

// --- garage -------------------------------------------------------------------------------------------
inline constexpr std::string_view kSelectedCar = "SelectedCar";  // 1-based vehicle to drive
inline constexpr std::string_view kFirst1 = "First1";            // the "Vide" counters are seeded
// "Bus" N "Status": 1 = vehicle N owned ("Bus0Status" is written 1 each time the garage opens).
std::string busStatus(int n);
// "Vide" N: rewarded videos still to watch to unlock vehicle N (seeded for N = 2 … 10).
std::string vide(int n);
// First values of "Vide2" … "Vide10", in vehicle order.
inline constexpr int kVideSeeds[] = {3, 3, 4, 4, 4, 5, 5, 5, 3};
inline constexpr int kFirstSeededVehicle = 2;

// --- rewarded-video store -----------------------------------------------------------------------------
inline constexpr std::string_view kVideosReward = "videosReward";  // the store counters are seeded
// "Video" K: videos still to watch for store offer K = 1 … 7.
std::string storeVideo(int k);

// --- challenge bonuses (free roam) --------------------------------------------------------------------
inline constexpr std::string_view kFirstParkour = "FirstParkour";
inline constexpr std::string_view kFirstTime = "FirstTime";
inline constexpr std::string_view kFirstDrift = "Firstdrift";
inline constexpr std::string_view kFirstStunt = "Firststunt";
inline constexpr std::string_view kThirdParkour = "thirdParkour";
inline constexpr std::string_view kThirdTime = "thirdTime";
inline constexpr std::string_view kThirdDrift = "thirddrift";
inline constexpr std::string_view kThirdStunt = "thirdstunt";

// --- main menu ----------------------------------------------------------------------------------------
inline constexpr std::string_view kPrivacyShown = "g";             // the privacy notice was shown once
inline constexpr std::string_view kAlreadyRated = "AlreadyRated";  // non-zero hides the rating prompt
inline constexpr std::string_view kRateCont = "RateCont";          // main-menu start counter

// --- settings menu ------------------------------------------------------------------------------------
inline constexpr std::string_view kMusicActive = "MusicActive";        // 1 = music on (Boot seeds 1)
inline constexpr std::string_view kCurrentVehicle = "CurrentVehicle";  // vehicle shown in the paint menu
// "camber" N: front camber of vehicle N, whole degrees.
std::string camber(int n);
// The player's settings (read and applied by settings/stored_settings.h).
inline constexpr std::string_view kSoundActive = "SoundActive";
inline constexpr std::string_view kQualityLevel = "QualityLevel";
inline constexpr std::string_view kSteerSensitivity = "SteerSensitivity";
inline constexpr std::string_view kControlMode = "ControlMode";
// "BodyColor" N and "WheelColor" N: the paint of vehicle N, an index into the menu's palettes.
std::string bodyColor(int vehicle);
std::string wheelColor(int vehicle);

}  // namespace gb::keys
