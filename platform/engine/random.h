// platform/engine/random.h — the game's seedable random source (one per running game).
#pragma once

#include <cstdint>

namespace gb {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    // Integer in min <= n < max; returns min when max <= min.
    int range(int min, int max);
    // Real in [0, 1], both ends included.
    float value();
    // Real in [min, max].
    float range(float min, float max) { return min + (max - min) * value(); }
    uint64_t next();  // raw 64 bits

private:
    uint64_t s_[2] = {};
};

}  // namespace gb
