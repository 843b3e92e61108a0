// The free-roam city headless: vehicle 1 on the autopilot sliding course 0 as a drift run, with every cash
// and diamond pickup and every challenge zone switched on. Each iteration is one 60 Hz frame of the game's
// logic and physics (the controller, the routers, the drift meter, the car, Bullet, the contacts). Besides
// Google Benchmark's mean it reports the frame's mean and 99th percentile and the heap allocations per frame
// after the warm-up (they should be none). Run it on one core: `taskset -c 0 build/bench_city`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "core/vehicle_manager.h"
#include "freeroam/course_launch.h"
#include "freeroam/game_controller.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/app.h"
#include "platform/engine/game.h"
#include "platform/store/progress_store.h"
#include "scenes/register_game.h"

using namespace gb;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCourse = 0;

// The city loaded, vehicle 1 chosen, the drift run on course 0 started with the autopilot.
void startCity(Game& g) {
    setScripted(g, true);
    g.store().setInt("SelectedCar", 1);
    g.loadScene("City");
    g.frame(kFrame);
}

void everyPickupAndZoneOn(Game& g) {
    for (const char* name : {"All_Check_Point", "envCash", "Diamonds"})
        if (Object* o = g.find(name)) {
            o->setActive(true);
            for (size_t i = 0; i < o->childCount(); ++i) o->child(i)->setActive(true);
        }
}

void restartRun(Game& g) {
    startCourseRun(g, kCourse, ChallengeMode::Drift, true);
    everyPickupAndZoneOn(g);
}

void BM_CityFrame(benchmark::State& state) {
    Game g;
    startCity(g);
    restartRun(g);
    GameController* found = g.findObjectOfType<GameController>();
    if (!found) {
        state.SkipWithError("no City scene in this build");
        return;
    }
    GameController& gc = *found;
    for (int i = 0; i < 180; ++i) g.frame(kFrame);  // settled, sliding, every routine and pool warm

    std::vector<double> ms;
    ms.reserve(1 << 20);
    long long allocations = 0, framesWithAllocations = 0, restarts = 0;
    for (auto _ : state) {
        if (gc.runResult().outcome != CourseRunResult::Outcome::Running) {
            state.PauseTiming();  // a new run is laid out: not a driving frame
            restartRun(g);
            for (int i = 0; i < 60; ++i) g.frame(kFrame);
            ++restarts;
            state.ResumeTiming();
        }
        const long long before = bench::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        g.frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        const long long made = bench::allocations() - before;
        allocations += made;
        framesWithAllocations += made > 0;
        if (ms.size() < ms.capacity())
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const double n = double(std::max<size_t>(1, ms.size()));
    state.counters["mean_ms"] = sum / n;
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(0.99 * double(ms.size())))];
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["frames_with_allocs"] = double(framesWithAllocations);
    state.counters["runs_restarted"] = double(restarts);
}
BENCHMARK(BM_CityFrame)->MinTime(5.0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    App app;
    registerGame(app);  // the game's scenes, as the program has them
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
