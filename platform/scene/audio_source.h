// platform/scene/audio_source.h — a sound that plays from an object: a named clip, volume, looping.
//
// The mixer (window build) reads every playing source each frame; headless, sources keep the same state
// without sound. A clip that is not looping stops by itself after its length in real time (clips are
// synthesised at start-up; see AudioClips).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace gb {

enum class AudioChannel : uint8_t { Effects, Music };

class AudioSource : public Component {
    GB_COMPONENT(AudioSource)
    static void describe(ClassInfo& c);

    std::string clip;  // "city_music", "drift_music", "complete", "checkpoint", "pickup", ...
    float volume = 1;  // 0 … 1, times the channel's volume
    float pitch = 1;   // playback rate (the engine note follows the revs through it)
    bool loop = false;
    bool playOnAwake = false;
    AudioChannel channel = AudioChannel::Effects;
    bool spatial = false;  // quieter with distance from the main camera

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    double playTime() const { return time_; }  // real seconds since play()
    uint64_t playCount() const {
        return plays_;
    }  // how many times play() started it (the mixer restarts on change)

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    double time_ = 0;
    uint64_t plays_ = 0;
};

// One clip of the game's catalogue: its name (what AudioSource::clip holds), its length and whether it is
// made to be played looping. The audio backend synthesises exactly these.
struct ClipInfo {
    const char* name;
    double seconds;
    bool loop;
};

// Every clip the game has, with its length.
const std::vector<ClipInfo>& clipCatalogue();

// Clip lengths in seconds, by name: made from the catalogue, so a non-looping source stops after its clip's
// length with or without an audio backend; an unknown clip counts as 1 s.
struct AudioClips {
    AudioClips();
    std::map<std::string, double, std::less<>> lengths;
    double length(std::string_view clip) const {
        auto it = lengths.find(clip);
        return it == lengths.end() ? 1.0 : it->second;
    }
};

// The two channels' volumes (the settings menu's sound and music switches set them), 0 … 1.
struct AudioMix {
    float effects = 1;
    float music = 1;
    float volume(AudioChannel c) const { return c == AudioChannel::Music ? music : effects; }
};

}  // namespace gb
