/*
 * Turns the raw integers in the store into usable settings, filling in defaults and limiting
 * ranges, and applyStoredSettings uses the same readers to set the channel volumes.
 */
#include "settings/stored_settings.h"

#include <algorithm>

#include "core/progress_keys.h"
#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"
#include "platform/store/progress_store.h"

namespace gb {

bool soundOn(const ProgressStore& store) {
    // Just 1 means on: an absent key reads as on, while 0 or 2 reads as off.
    return store.getInt(keys::kSoundActive, 1) == 1;
}

bool musicOn(const ProgressStore& store) {
    return store.getInt(keys::kMusicActive, 1) == 1;
}

int steeringSensitivity(const ProgressStore& store) {
    return std::clamp(store.getInt(keys::kSteerSensitivity, kDefaultSensitivity), kMinSensitivity,
                      kMaxSensitivity);
}

ControlMode controlMode(const ProgressStore& store) {
    return store.getInt(keys::kControlMode) == 1 ? ControlMode::Wheel : ControlMode::Buttons;
}

void seedMusicDefault(ProgressStore& store) {
    // Tests for the key, not its value, so a player's stored 0 is kept.
    if (!store.hasKey(keys::kMusicActive)) store.setInt(keys::kMusicActive, 1);
}

void applyStoredSettings(Game& game) {
    const ProgressStore& store = game.store();
    AudioMix& mix = game.service<AudioMix>();
    mix.effects = soundOn(store) ? 1.f : 0.f;
    mix.music = musicOn(store) ? 1.f : 0.f;
    // Without a stored level the engine's own level stays in force.
    if (store.hasKey(keys::kQualityLevel))
        game.setQualityLevel(std::clamp(store.getInt(keys::kQualityLevel), 0, 5));
}

}  // namespace gb
