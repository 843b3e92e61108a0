/*
 * Computes each clip of the catalogue as mono float samples from sines, pulses and noise.
 * synthesize finds the clip by name, allocates a silent buffer of its length and hands it to one
 * generator. The music and chimes add layers into that buffer through note, hat and kick, while
 * the other effects assign each sample once. Noise starts from a fixed seed, so a clip comes out
 * the same on every call.
 */
#include "platform/audio/internal/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"

namespace gb {

namespace {

constexpr double kTau = 6.283185307179586;

// Equal temperament around note 69 = 440 Hz: 12 notes up doubles the frequency, so 81 gives 880 Hz
// and 57 gives 220 Hz.
double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A xorshift generator. Its state must not be zero, or it would return the same value for ever.
// The low 16 bits map to −1 … 1: 0 gives −1 and 65535 gives 1.
struct Noise {
    uint32_t s = 0x12345678u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xffff) / 32767.5f - 1.f;
    }
};

// Adds a note: a few harmonics with an attack/decay envelope, wrapping around the end of a loop.
void note(std::vector<float>& out, double start, double len, double hz, float gain, int harmonics = 3,
          double decay = 3.0, bool wrap = true) {
    size_t n = out.size();
    size_t a = static_cast<size_t>(start * kClipRate), count = static_cast<size_t>(len * kClipRate);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kClipRate;
        // A 10 ms rise, an exponential decay and a 20 ms fall to zero at the end, so a note
        // neither starts nor stops with a jump.
        double env = std::min(1.0, t / 0.01) * std::exp(-t * decay) * std::min(1.0, (len - t) / 0.02);
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(kTau * hz * h * t) / (h * h);
        size_t k = a + i;
        // A tail past the end continues at the start of a loop: in an 8 s clip of 352800 samples,
        // index 352810 lands on 10. One-shots pass wrap = false and lose the tail instead.
        if (k >= n) {
            if (!wrap) break;
            k %= n;
        }
        out[k] += static_cast<float>(v * env * gain);
    }
}

void hat(std::vector<float>& out, Noise& noise, double start, float gain) {
    size_t a = static_cast<size_t>(start * kClipRate);
    float prev = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.05 * kClipRate); ++i) {
        float x = noise.next();
        float hp = x - prev;  // a crude high pass: the hiss of a hi-hat
        prev = x;
        double t = static_cast<double>(i) / kClipRate;
        out[(a + i) % out.size()] += static_cast<float>(hp * gain * std::exp(-t * 60));
    }
}

void kick(std::vector<float>& out, double start, float gain) {
    size_t a = static_cast<size_t>(start * kClipRate);
    double phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.25 * kClipRate); ++i) {
        double t = static_cast<double>(i) / kClipRate;
        // The pitch drops from 140 Hz towards 50 Hz. The phase is summed step by step because the
        // frequency changes; sin(2π·f·t) with a moving f would give the wrong pitch.
        phase += kTau * (50 + 90 * std::exp(-t * 30)) / kClipRate;
        out[(a + i) % out.size()] += static_cast<float>(std::sin(phase) * gain * std::exp(-t * 12));
    }
}

void cityMusic(std::vector<float>& o) {
    // 120 beats per minute, four bars: C, G, Am, F.
    const double beat = 0.5;
    // MIDI notes of the chord roots. The thirds are semitones above them: 4 for a major chord, 3
    // for the minor one in the third bar.
    const int roots[4] = {48, 43, 45, 41};
    const int thirds[4] = {4, 4, 3, 4};
    Noise noise;
    for (int bar = 0; bar < 4; ++bar) {
        int r = roots[bar];
        double t0 = bar * 4 * beat;
        // The layers sit in separate octaves. In the first bar the root is 48, so the bass plays
        // 36, the held chord 60, 64 and 67, and the eighth notes start at 72.
        for (int b = 0; b < 4; ++b) note(o, t0 + b * beat, beat * 0.9, midiHz(r - 12), 0.22f, 4, 2.5);
        for (int k : {0, thirds[bar], 7}) note(o, t0, 4 * beat, midiHz(r + 12 + k), 0.05f, 2, 0.4);
        const int arp[8] = {0, thirds[bar], 7, 12, 7, thirds[bar], 0, 7};
        for (int s = 0; s < 8; ++s)
            note(o, t0 + s * beat / 2, beat / 2, midiHz(r + 24 + arp[s]), 0.06f, 2, 6);
        // Kicks fall on each beat, louder on the first and third, with hats halfway between. The
        // shared noise runs on, so successive hats differ.
        for (int b = 0; b < 4; ++b) {
            kick(o, t0 + b * beat, b % 2 == 0 ? 0.35f : 0.2f);
            hat(o, noise, t0 + b * beat + beat / 2, 0.12f);
        }
    }
}

void driftMusic(std::vector<float>& o) {
    // 150 beats per minute, four bars in A minor with a sixteenth-note bass.
    const double beat = 0.4;
    const int roots[4] = {45, 45, 41, 43};
    Noise noise;
    for (int bar = 0; bar < 4; ++bar) {
        double t0 = bar * 4 * beat;
        int r = roots[bar];
        // Every fourth sixteenth jumps up an octave: with root 45 the bass goes 33, 33, 33, 45.
        for (int s = 0; s < 16; ++s)
            note(o, t0 + s * beat / 4, beat / 4, midiHz(r - 12 + (s % 4 == 3 ? 12 : 0)), 0.16f, 5, 8);
        // Semitones above the root: octave, minor third, fifth and minor seventh. The same shape
        // is transposed to each bar's root.
        const int riff[8] = {12, 15, 19, 15, 22, 19, 15, 12};
        for (int s = 0; s < 8; ++s)
            note(o, t0 + s * beat / 2, beat / 2, midiHz(r + 12 + riff[s]), 0.05f, 3, 5);
        for (int b = 0; b < 4; ++b) {
            kick(o, t0 + b * beat, 0.4f);
            hat(o, noise, t0 + b * beat + beat / 2, 0.15f);
            hat(o, noise, t0 + b * beat + beat / 4, 0.07f);
        }
    }
}

void complete(std::vector<float>& o) {
    const int notes[4] = {72, 76, 79, 84};
    // Four rising notes start 0.12 s apart, each overlapping the next, before all four sound
    // together at 0.5 s.
    for (int i = 0; i < 4; ++i) note(o, i * 0.12, 0.5, midiHz(notes[i]), 0.25f, 3, 5, false);
    for (int k : {72, 76, 79, 84}) note(o, 0.5, 1.1, midiHz(k), 0.12f, 3, 2.5, false);
}

void checkpoint(std::vector<float>& o) {
    note(o, 0, 0.6, midiHz(88), 0.3f, 2, 7, false);
    note(o, 0.09, 0.5, midiHz(93), 0.3f, 2, 7, false);
}

void pickup(std::vector<float>& o) {
    double phase = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        double t = static_cast<double>(i) / kClipRate;
        // The tone climbs from 700 Hz by 5000 Hz per second, reaching 1600 Hz at 0.18 s.
        phase += kTau * (700 + 5000 * t) / kClipRate;
        double sq = std::sin(phase) > 0 ? 1 : -1;
        o[i] = static_cast<float>(sq * 0.18 * std::exp(-t * 14));
    }
}

void explosion(std::vector<float>& o) {
    Noise noise;
    float lp = 0, lp2 = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        double t = static_cast<double>(i) / kClipRate;
        // The filter coefficient falls from 0.27 towards 0.02, so the blast starts bright and
        // darkens into a rumble. Two passes in series cut the highs more steeply than one.
        float cutoff = static_cast<float>(0.02 + 0.25 * std::exp(-t * 5));
        lp += (noise.next() - lp) * cutoff;
        lp2 += (lp - lp2) * cutoff;
        double env = std::min(1.0, t / 0.005) * std::exp(-t * 2.6);
        o[i] =
            static_cast<float>(std::clamp(lp2 * 3.5 * env + std::sin(kTau * 45 * t) * 0.3 * env, -1.0, 1.0));
    }
}

void engine(std::vector<float>& o) {
    // 55 Hz firing pulses with harmonics: 55 whole cycles in the one-second loop.
    for (size_t i = 0; i < o.size(); ++i) {
        double t = static_cast<double>(i) / kClipRate;
        double p = std::fmod(t * 55, 1.0);
        // p runs from 0 to 1 within each firing. exp(−7p) averages about 0.14, so subtracting that
        // keeps the pulse centred on zero.
        double pulse = std::exp(-p * 7) - 0.14;
        double body =
            std::sin(kTau * 55 * t) * 0.5 + std::sin(kTau * 110 * t) * 0.25 + std::sin(kTau * 165 * t) * 0.12;
        o[i] = static_cast<float>((pulse * 0.45 + body * 0.35) * 0.6);
    }
}

void squeal(std::vector<float>& o) {
    Noise noise;
    float bp = 0, lp = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        double t = static_cast<double>(i) / kClipRate;
        // Shifting the time by up to 4 ms bends the 1100 Hz tone by about 166 Hz either way.
        double vib = std::sin(kTau * 6 * t) * 0.004;  // whole cycles: 6 per second
        double tone = std::sin(kTau * 1100 * (t + vib)) * 0.5 + std::sin(kTau * 2200 * t) * 0.15;
        float x = noise.next();
        lp += (x - lp) * 0.3f;
        bp = x - lp;
        o[i] = static_cast<float>((tone * 0.55 + bp * 0.25) * 0.5);
    }
}

void click(std::vector<float>& o) {
    for (size_t i = 0; i < o.size(); ++i) {
        double t = static_cast<double>(i) / kClipRate;
        o[i] = static_cast<float>(std::sin(kTau * 1800 * t) * 0.25 * std::exp(-t * 90));
    }
}

}  // namespace

void registerClipLengths(Game& game) {
    auto& clips = game.service<AudioClips>();
    for (const ClipInfo& c : clipCatalogue()) clips.lengths[c.name] = c.seconds;
}

std::vector<float> synthesize(const std::string& name) {
    auto it = std::find_if(clipCatalogue().begin(), clipCatalogue().end(),
                           [&](const ClipInfo& c) { return name == c.name; });
    if (it == clipCatalogue().end()) return {};
    // Rounded rather than cut off, so a product just under a whole number loses no sample: 0.18 s
    // gives 7938. A catalogue name without a generator below stays silent at its full length.
    std::vector<float> o(static_cast<size_t>(std::lround(it->seconds * kClipRate)), 0.f);
    if (name == "city_music")
        cityMusic(o);
    else if (name == "drift_music")
        driftMusic(o);
    else if (name == "complete")
        complete(o);
    else if (name == "checkpoint")
        checkpoint(o);
    else if (name == "pickup")
        pickup(o);
    else if (name == "explosion")
        explosion(o);
    else if (name == "engine")
        engine(o);
    else if (name == "tyre_squeal")
        squeal(o);
    else if (name == "click")
        click(o);
    // Layers are summed without a limit, so peaks may pass ±1 until here.
    for (float& v : o) v = std::clamp(v, -1.f, 1.f);
    return o;
}

}  // namespace gb
