/*
 * Expands one 64-bit seed into two state words that every draw advances, so the same seed and call
 * order repeat the same sequence.
 */
#include "platform/engine/random.h"

namespace gb {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Random::reseed(uint64_t seed) {
    s_[0] = splitmix(seed);
    s_[1] = splitmix(seed);
}

uint64_t Random::next() {  // xorshift128+
    uint64_t a = s_[0];
    const uint64_t b = s_[1];
    s_[0] = b;
    a ^= a << 23;
    s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
    return s_[1] + b;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can overflow int; -2 and 3 give span 5, results
    // -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float Random::value() {
    return static_cast<float>((next() >> 40) / double((1ULL << 24) - 1));
}

}  // namespace gb
