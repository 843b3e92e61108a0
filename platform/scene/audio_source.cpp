/*
 * Keeps the play state of sounds without making any: play() restarts the clock and raises a count,
 * and Update() advances the clock and ends a non-looping clip at its catalogue length.
 */
#include "platform/scene/audio_source.h"

#include "platform/engine/game.h"

namespace gb {

namespace {
const std::vector<ClipInfo> kCatalogue = {
    {"city_music", 8.0, true},  {"drift_music", 6.4, true}, {"complete", 1.6, false},
    {"checkpoint", 0.6, false}, {"pickup", 0.18, false},    {"explosion", 1.5, false},
    {"engine", 1.0, true},      {"tyre_squeal", 1.0, true}, {"click", 0.05, false},
};
}  // namespace

const std::vector<ClipInfo>& clipCatalogue() {
    return kCatalogue;
}

AudioClips::AudioClips() {
    for (const ClipInfo& c : kCatalogue) lengths[c.name] = c.seconds;
}

void AudioSource::describe(ClassInfo& c) {
    c.op("Play", &AudioSource::play);
    c.op("Stop", &AudioSource::stop);
    c.reading<AudioSource>("isPlaying", [](const AudioSource& a) { return Value::of(a.isPlaying()); });
    c.field("volume", &AudioSource::volume);
    c.field("clip", &AudioSource::clip);
}

void AudioSource::play() {
    playing_ = true;
    time_ = 0;
    // Rises even while already playing, so a repeated play() still shows as a new start.
    ++plays_;
}

void AudioSource::stop() {
    playing_ = false;
}

void AudioSource::Awake() {
    if (playOnAwake) play();
}

void AudioSource::Update() {
    if (!playing_) return;
    time_ += game().time().unscaledDeltaTime;
    // At 60 updates a second the 0.18 s "pickup" ends on the 11th (11/60 = 0.183); a looping
    // source runs until stopped or disabled.
    if (!loop && time_ >= game().service<AudioClips>().length(clip)) playing_ = false;
}

void AudioSource::OnDisable() {
    playing_ = false;
}

}  // namespace gb
