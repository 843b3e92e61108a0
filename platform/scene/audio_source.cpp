#include "platform/scene/audio_source.h"

#include "platform/engine/game.h"

namespace gb {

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
    if (!loop && time_ >= game().service<AudioClips>().length(clip)) playing_ = false;
}

void AudioSource::OnDisable() {
    playing_ = false;
}

}  // namespace gb
