/*
 * Plays the scene's audio sources through an SDL device, using three threads. The synthesis thread
 * fills clips_ and sets clipReady_ clip by clip; once per frame endFrame gathers the playing
 * sources and sync matches each to a voice; SDL's audio thread calls mix, which resamples and sums
 * the voices. lock_ guards voices_ and clips_ between them. Volume changes and stops only set a
 * voice's target, and mix moves the gain there.
 */
#include "platform/audio/mixer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/internal/synth.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"

namespace gb {

namespace {
int clipIndex(std::string_view name) {
    const auto& cat = clipCatalogue();
    for (size_t i = 0; i < cat.size(); ++i)
        if (name == cat[i].name) return static_cast<int>(i);
    return -1;
}
// Stores a clip in 16 bits, half the size of the floats: 0.5 becomes 16384. kSampleScale undoes
// the factor during mixing.
std::vector<int16_t> toSamples(const std::vector<float>& clip) {
    std::vector<int16_t> s(clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        s[i] = static_cast<int16_t>(std::lround(std::clamp(clip[i], -1.f, 1.f) * 32767.f));
    return s;
}

constexpr float kSampleScale = 1.f / 32767.f;

}  // namespace

Mixer::Mixer(Game& game) : game_(game) {
    clips_.resize(clipCatalogue().size());
    registerClipLengths(game);
    game_.addSystem(this);
}

// Closing the device ends the callbacks, and the join waits for synthesis to finish. Both threads
// use members of this object, so neither may still run when those are destroyed.
Mixer::~Mixer() {
    game_.removeSystem(this);
    if (device_) SDL_CloseAudioDevice(device_);
    if (synth_.joinable()) synth_.join();
}

bool Mixer::openDevice() {
    const char* driver = SDL_GetCurrentAudioDriver();
    // These two drivers open successfully but play nothing, so synthesis is skipped for them.
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        game_.log().f("audio: no sound device (%s); the game plays silently",
                      driver ? driver : "no audio driver");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::callback;
    want.userdata = this;
    // With no changes allowed, SDL converts to the hardware's format itself, so mix can rely on
    // stereo floats at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        game_.log().f("audio: no sound device (%s); the game plays silently", SDL_GetError());
        return false;
    }
    // Synthesis runs beside the first frames; voices of clips not ready yet stay silent until they are.
    synth_ = std::thread([this] {
        const auto& cat = clipCatalogue();
        for (size_t i = 0; i < cat.size(); ++i) {
            std::vector<int16_t> c = toSamples(synthesize(cat[i].name));
            {
                // Only the move is locked. Synthesis stays outside, so the audio callback is not
                // held up by it, and the ready flag is set after the samples are in place.
                std::lock_guard<std::mutex> g(lock_);
                clips_[i] = std::move(c);
            }
            clipReady_[i].store(true);
        }
    });
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Fills the clips on the calling thread without taking lock_, so it must not overlap the synthesis
// thread or a mix.
void Mixer::synthesizeNow() {
    const auto& cat = clipCatalogue();
    for (size_t i = 0; i < cat.size(); ++i) {
        clips_[i] = toSamples(synthesize(cat[i].name));
        clipReady_[i].store(true);
    }
}

// SDL counts bytes, and a stereo float frame takes 8: 8192 bytes are 1024 frames.
void Mixer::callback(void* self, Uint8* stream, int len) {
    static_cast<Mixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                   len / static_cast<int>(2 * sizeof(float)));
}

void Mixer::mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    std::lock_guard<std::mutex> g(lock_);
    const double step = static_cast<double>(kClipRate) / kRate;
    for (Voice& v : voices_) {
        // A voice whose clip is not ready keeps its position, so the sound begins from there once
        // the samples arrive.
        if (!v.active || v.done || v.clip < 0 || !clipReady_[v.clip].load()) continue;
        const std::vector<int16_t>& c = clips_[v.clip];
        const size_t n = c.size();
        if (n < 2) {
            v.active = false;
            continue;
        }
        for (int i = 0; i < frames; ++i) {
            // Each frame covers 0.4 % of the remaining difference, a time constant of 250 frames.
            v.gain += (v.target - v.gain) * 0.004f;  // ~6 ms to a new volume: no zipper noise, no clicks
            size_t k = static_cast<size_t>(v.pos);
            // Interpolation needs the sample after k. With 44100 samples, a loop at position
            // 44099.5 wraps to 0.5, keeping its fraction, while a one-shot ends.
            if (k + 1 >= n) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                v.pos = std::fmod(v.pos, static_cast<double>(n - 1));
                k = static_cast<size_t>(v.pos);
            }
            float f = static_cast<float>(v.pos - static_cast<double>(k));
            float a = c[k], b = c[k + 1];
            float s = (a + (b - a) * f) * (v.gain * kSampleScale);
            out[2 * i] += s;
            out[2 * i + 1] += s;
            v.pos += step * v.rate;
        }
        // The voice becomes free only once its fade is inaudible, which avoids a click.
        if (v.target == 0 && v.gain < 1e-4f) v.active = false;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

// Counts voices meant to be heard; finished ones and those fading to silence are left out.
int Mixer::activeVoices() const {
    std::lock_guard<std::mutex> g(lock_);
    int n = 0;
    for (const Voice& v : voices_) n += v.active && !v.done && v.target > 0;
    return n;
}

void Mixer::collect(Object& o) {
    // An inactive object silences its whole subtree, as its children are not visited.
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get());
            s && !s->destroyed() && s->enabled() && s->isPlaying())
            sources_.push_back(s);
    for (Object* ch : o.children()) collect(*ch);
}

// Finds or starts the voice for one source and passes on its settings. The caller must hold lock_,
// which is not recursive, so it is not taken here.
void Mixer::sync(AudioSource& s, float gain) {
    int clip = clipIndex(s.clip);
    if (clip < 0) return;
    Voice* v = nullptr;
    for (Voice& x : voices_)
        if (x.active && x.index == s.slotIndex() && x.gen == s.slotGeneration()) v = &x;
    if (v && v->plays != s.playCount()) {
        // Started again: the old voice fades (or is dropped when it had finished), a new one begins.
        if (v->done) v->active = false;
        v->target = 0;
        // Detached from the source, the old voice is no longer matched and can fade while the new
        // one plays.
        v->index = v->gen = 0;
        v = nullptr;
    }
    if (!v) {
        for (Voice& x : voices_)
            if (!x.active) {
                v = &x;
                break;
            }
        if (!v) return;  // every voice busy: this source waits for one
        *v = Voice{};
        v->index = s.slotIndex();
        v->gen = s.slotGeneration();
        v->plays = s.playCount();
        v->clip = clip;
        // A loop joining late (every voice was busy) starts where it stands; a one-shot from its start.
        if (s.loop)
            v->pos = std::fmod(s.playTime() * kClipRate,
                               clipCatalogue()[static_cast<size_t>(clip)].seconds * kClipRate);
        v->active = true;
    }
    v->seen = true;
    v->rate = std::clamp(s.pitch, 0.05f, 4.f);
    v->loop = s.loop;
    v->target = gain;
}

void Mixer::endFrame(Game& game) {
    sources_.clear();
    for (Object* r : game.roots())
        if (!r->destroyed()) collect(*r);
    const AudioMix& mixVol = game.service<AudioMix>();
    Camera* cam = nullptr;
    for (AudioSource* s : sources_)
        if (s->spatial) {
            cam = Camera::main(game);
            break;
        }
    if (cam) listener_ = cam->object().position();
    // Taken only after the scene walk, so the audio thread waits for the voice update alone.
    std::lock_guard<std::mutex> g(lock_);
    for (Voice& v : voices_) v.seen = false;
    for (AudioSource* s : sources_) {
        float gain = std::clamp(s->volume, 0.f, 1.f) * std::clamp(mixVol.volume(s->channel), 0.f, 1.f);
        // Distance halves the gain at 15 units and quarters it at 45. Without a camera a spatial
        // source plays undimmed.
        if (s->spatial && cam) gain /= 1.f + distance(s->object().position(), listener_) / 15.f;
        sync(*s, gain);
    }
    // Voices whose source was not gathered this frame fade out. A finished voice is kept while its
    // source still counts as playing; freeing it sooner would make sync start the sound again.
    for (Voice& v : voices_)
        if (v.active && !v.seen) {
            v.target = 0;
            if (v.done) v.active = false;
        }
}

}  // namespace gb
