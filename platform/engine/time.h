// platform/engine/time.h — the game's clocks.
#pragma once

#include <cstdint>

namespace gb {

struct Time {
    static constexpr float kFixedStep = 0.02f;      // seconds of game time per physics step
    static constexpr float kMaxFrame = 1.f / 3.f;   // a longer real frame counts as this long
    static constexpr int kMaxFixedSteps = 8;        // per frame; time beyond is dropped
    static constexpr double kWakeTolerance = 1e-5;  // wake times compare with this slack

    double time = 0;          // game time, seconds
    float deltaTime = 0;      // game time of this frame (the fixed step inside a fixed update)
    double unscaledTime = 0;  // real time, seconds
    float unscaledDeltaTime = 0;
    float timeScale = 1;  // 0 stops everything that counts game time
    float fixedDeltaTime = kFixedStep;
    double fixedTime = 0;  // game time at the last fixed step
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace gb
