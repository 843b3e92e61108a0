// platform/audio/mixer.h — the game's sound output: playing AudioSources mixed into one SDL audio stream.
//
// A System of the game: at the end of each frame it reads every active, playing AudioSource (clip, volume ×
// its channel's volume in AudioMix, pitch, loop, and for spatial sources the distance from the main camera)
// into a fixed set of voices; the audio thread mixes those voices. A source that starts again (play()
// while playing) restarts its voice; stopped or vanished sources fade out in a few milliseconds (no click).
// Clips are synthesised on a background thread at start-up and join the mix as they are ready.
// When no sound device opens, or SDL's "dummy" driver is in use, the game plays silently and says so in one
// log line; nothing fails for lack of audio.
#pragma once

#include <SDL2/SDL_audio.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/game.h"

namespace gb {

class AudioSource;

class Mixer : public System {
public:
    static constexpr int kVoices = 32;
    static constexpr int kRate = 44100;

    explicit Mixer(Game& game);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default sound device (SDL's audio subsystem must be initialised); false when silent.
    bool openDevice();
    // Synthesises the clips now, on this thread (tests); start-up uses a background thread instead.
    void synthesizeNow();
    // Mixes `frames` stereo frames into `out` (interleaved, overwritten). The device calls this.
    void mix(float* out, int frames);
    // Voices sounding now (tests, the overlay).
    int activeVoices() const;
    bool audible() const { return device_ != 0; }

    void endFrame(Game& game) override;
    void sceneUnloaded(Game&) override {}

private:
    struct Voice {
        uint32_t index = 0, gen = 0;  // the AudioSource's handle
        uint64_t plays = 0;
        int clip = -1;
        double pos = 0;  // in clip samples
        float rate = 1;
        float gain = 0, target = 0;
        bool loop = false;
        bool active = false;
        bool done = false;  // a one-shot that played to its end: silent until its source stops
        bool seen = false;
    };
    void collect(Object& o);
    void sync(AudioSource& s, float gain);
    static void callback(void* self, Uint8* stream, int len);

    Game& game_;
    SDL_AudioDeviceID device_ = 0;
    std::array<Voice, kVoices> voices_{};
    mutable std::mutex lock_;
    // By catalogue index, filled by the synth thread: 16-bit samples (full scale 32767), half the memory of
    // the synthesiser's floats and no difference anyone hears.
    std::vector<std::vector<int16_t>> clips_;
    std::array<std::atomic<bool>, 16> clipReady_{};
    std::thread synth_;
    std::vector<AudioSource*> sources_;
    Vec3 listener_;
};

}  // namespace gb
