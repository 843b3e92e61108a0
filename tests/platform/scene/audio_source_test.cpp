// A sound's life without any audio backend: this program links the scene vocabulary alone, so a one-shot
// clip has to find its length here and stop by itself.
#include <gtest/gtest.h>

#include "platform/engine/game.h"
#include "platform/scene/audio_source.h"

using namespace gb;

TEST(AudioSource, AOneShotStopsAfterItsClipsLengthAndALoopKeepsPlaying) {
    struct Case {
        const char* clip;
        bool loop;
        double stopsAfter;  // s of real time; 0: still playing at the end
    };
    const Case cases[] = {
        {"pickup", false, 0.18},
        {"complete", false, 1.6},
        {"no_such_clip", false, 1.0},  // an unknown clip counts as one second
        {"city_music", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Game game;
        AudioSource& a = game.createObject("Sound").add<AudioSource>();
        a.clip = c.clip;
        a.loop = c.loop;
        a.play();
        double t = 0;
        while (a.isPlaying() && t < 3) {
            game.frame(1 / 60.0);
            t += 1 / 60.0;
        }
        if (c.stopsAfter == 0) {
            EXPECT_TRUE(a.isPlaying());
        } else {
            EXPECT_FALSE(a.isPlaying());
            EXPECT_NEAR(t, c.stopsAfter, 2 / 60.0);
        }
    }
}
