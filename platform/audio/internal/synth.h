// platform/audio/internal/synth.h — the game's sounds, synthesised at start-up (no sound files).
//
// Clips, by the names AudioSource::clip uses:
//   "city_music"   8 s loop, a bright four-chord groove        "drift_music"  6.4 s loop, a driving minor
//   riff "complete"     the completion jingle, 1.6 s                "checkpoint"   a two-bell chime, 0.6 s
//   "pickup"       a rising blip, 0.18 s                       "explosion"    a rumbling blast, 1.5 s
//   "engine"       1 s loop of an engine note at idle revs: its AudioSource's pitch follows the revs
//   "tyre_squeal"  1 s loop: its AudioSource's volume follows the tyres' slip
//   "click"        a short UI tick, 0.05 s
// Loops are whole numbers of cycles and beats, so they repeat without a click.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/audio_source.h"

namespace gb {

class Game;

constexpr int kClipRate = 44100;  // samples per second of every clip (mono)

// The clips it makes are the scene vocabulary's catalogue (clipCatalogue(), platform/scene/audio_source.h).

// Fills the game's AudioClips with the catalogue's lengths (cheap: nothing is synthesised). Every backend
// calls it, so a non-looping source stops after its clip's length headless too.
void registerClipLengths(Game& game);
// Synthesises one clip: kClipRate × seconds mono samples in −1 … 1. Unknown names give an empty clip.
std::vector<float> synthesize(const std::string& name);

}  // namespace gb
