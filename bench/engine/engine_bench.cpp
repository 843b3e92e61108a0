// Frame cost of the engine's loop: 10,000 active components with trivial updates, 1,000 running routines
// and 1,000 looping rotation tweens. Reports time per frame and heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "platform/engine/game.h"
#include "platform/engine/scene.h"

using namespace gb;

namespace {
class Ticker final : public Component {
    GB_COMPONENT(Ticker)
    int n = 0;
    void Update() override { ++n; }
};

class Looper final : public Component {
    GB_COMPONENT(Looper)
    int n = 0;
    Routine loop() {
        for (;;) {
            co_await nextFrame();
            ++n;
        }
    }
    void Start() override { start(loop()); }
};

void world(Game& g) {
    for (int i = 0; i < 10000; ++i) g.createObject("t").add<Ticker>();
    for (int i = 0; i < 1000; ++i) {
        Object& o = g.createObject("r");
        o.add<Looper>();
    }
    for (int i = 0; i < 1000; ++i) {
        Object& o = g.createObject("spin");
        g.tweens().rotate(o, {.axis = {0, 1, 0}, .angle = 360, .duration = 2, .loop = Loop::Restart});
    }
}
}  // namespace

static void BM_EngineFrame(benchmark::State& state) {
    SceneRegistry::add("Bench.Engine", world);
    Game game;
    game.loadScene("Bench.Engine");
    for (int i = 0; i < 120; ++i) game.frame(1.0 / 60);  // warm-up: starts, first growth of every list
    long long before = bench::allocations();
    long long frames = 0;
    for (auto _ : state) {
        game.frame(1.0 / 60);
        ++frames;
    }
    long long allocs = bench::allocations() - before;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
