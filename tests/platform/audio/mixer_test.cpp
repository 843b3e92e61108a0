// The sound layer without a sound card: every clip is synthesised to its length and range, the mixer
// follows the sources' volume, channel and pitch, one-shots play once, stopped sources fade instead of
// clicking, and a non-looping source stops by itself after its clip's length in every backend.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/internal/synth.h"
#include "platform/audio/mixer.h"
#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"

using namespace gb;

namespace {
float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}
struct Mix {
    Game game;
    Mixer mixer{game};
    AudioSource* src;
    explicit Mix(const char* clip, bool loop) {
        mixer.synthesizeNow();
        src = &game.createObject("Speaker").add<AudioSource>();
        src->clip = clip;
        src->loop = loop;
    }
    // One frame of the game, then `seconds` of the device pulling samples; the loudest sample.
    float run(double seconds = 1 / 60.0) {
        game.frame(1 / 60.0);
        std::vector<float> buf(static_cast<size_t>(seconds * Mixer::kRate) * 2);
        mixer.mix(buf.data(), static_cast<int>(buf.size() / 2));
        return peak(buf);
    }
};
}  // namespace

TEST(Synth, EveryClipHasItsLengthAndIsAudibleWithoutClipping) {
    for (const ClipInfo& c : clipCatalogue()) {
        std::vector<float> s = synthesize(c.name);
        EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kClipRate))) << c.name;
        float p = peak(s);
        EXPECT_GT(p, 0.05f) << c.name;
        EXPECT_LE(p, 1.f) << c.name;
    }
    EXPECT_TRUE(synthesize("no such clip").empty());
    // Lengths are known before anything is synthesised, headless included.
    Game game;
    EXPECT_DOUBLE_EQ(game.service<AudioClips>().length("pickup"), 0.18);
}

TEST(Mixer, FollowsVolumeAndChannelAndFadesStoppedSources) {
    Mix m("engine", true);
    EXPECT_EQ(m.run(), 0.f);  // nothing plays yet
    m.src->play();
    m.run(0.1);  // the gain ramps up
    float full = m.run(0.2);
    EXPECT_GT(full, 0.05f);
    m.src->volume = 0.25f;
    m.run(0.1);
    EXPECT_NEAR(m.run(0.2) / full, 0.25f, 0.08f);
    m.src->volume = 1;
    m.game.service<AudioMix>().effects = 0;  // the sound switch off
    m.run(0.1);
    EXPECT_LT(m.run(0.2), 0.01f);
    m.src->channel = AudioChannel::Music;  // the music channel still plays
    m.run(0.1);
    EXPECT_GT(m.run(0.2), 0.05f);
    m.src->stop();
    m.game.frame(1 / 60.0);
    std::vector<float> buf(2 * 2048);
    m.mixer.mix(buf.data(), 2048);
    EXPECT_GT(std::fabs(buf[0]) + std::fabs(buf[2]), 0.f);  // a fade, not a cut to silence
    EXPECT_LT(m.run(0.1), 1e-3f);
    EXPECT_EQ(m.mixer.activeVoices(), 0);
}

TEST(Mixer, OneShotsPlayOnceAndRestartWhenPlayedAgain) {
    Mix m("pickup", false);
    m.src->play();
    EXPECT_GT(m.run(0.1), 0.01f);
    m.run(0.2);  // past its end while the source still reports playing for a frame or two
    EXPECT_LT(m.run(0.1), 1e-4f);
    m.game.run(0.3);
    EXPECT_FALSE(m.src->isPlaying());  // stopped by itself after its length
    m.src->play();
    EXPECT_GT(m.run(0.05), 0.01f);
    m.src->play();  // again while playing: from the start
    EXPECT_GT(m.run(0.05), 0.01f);
}

TEST(Mixer, PitchChangesTheRateTheClipIsRead) {
    // The engine note follows the revs through the pitch: twice the pitch, the loop comes round twice as
    // fast. Count rising zero crossings over the same span.
    auto crossings = [](float pitch) {
        Mix m("engine", true);
        m.src->pitch = pitch;
        m.src->play();
        m.run(0.2);
        m.game.frame(1 / 60.0);
        std::vector<float> buf(2 * 22050);
        m.mixer.mix(buf.data(), 22050);
        int n = 0;
        for (size_t i = 2; i < buf.size(); i += 2) n += buf[i - 2] < 0 && buf[i] >= 0;
        return n;
    };
    int base = crossings(1), fast = crossings(2);
    EXPECT_NEAR(static_cast<double>(fast) / base, 2.0, 0.35);
}
