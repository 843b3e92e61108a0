// Frames per second of the window's drawing under the machine's OpenGL (Mesa's software rasteriser here):
//   Frames/draw:1   a 2,000-object scene with shadows at 1280 × 720: game frame, scene, widgets, finish
//   Frames/draw:0   the same game frames with drawing off
//   PlayScene       a campaign level (or the sandbox), drawn
//   DriveLevel/level:N  campaign level N with its world (terrain, props, sky, track dress) while the
//                   autopilot drives the car: 20 is the longest, 14 a night level with the cars' beams
//   StartToFirstFrame  a fresh process (this program, as a child) from exec to its first frame on screen,
//                      and that process's peak resident memory (the play scene's, nothing else in it)
// Counters: fps, the draw-on/draw-off ratio (DrawCost), peak resident memory (peak_MB: of this process, so
// after the benchmarks before it), draw calls and batches.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "campaign/level_launch.h"
#include "freeroam/course_launch.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/app.h"
#include "platform/app/options.h"
#include "platform/app/window.h"
#include "platform/app/window_offscreen.h"
#include "platform/engine/game.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "scenes/register_game.h"

extern char** environ;

using namespace gb;

namespace {

// 2,000 mesh objects in 20 materials and five shapes, spread over a 200 m square, some of them turning;
// a camera flying over them; a HUD of a dozen widgets.
class Spinner : public Component {
    GB_COMPONENT(Spinner)
    float speed = 30;
    void Update() override { object().rotate({0, speed * game().time().deltaTime, 0}); }
};

class Flyer : public Component {
    GB_COMPONENT(Flyer)
    void LateUpdate() override {
        float t = static_cast<float>(game().time().time);
        object().setPose({std::sin(t * 0.2f) * 30, 12, -60 + std::fmod(t * 8, 60.f)},
                         Quat::euler(14, t * 4, 0));
    }
};

void buildCrowd(Game& g) {
    Object& cam = g.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>().effects = {"ColorCurves"};
    cam.add<Flyer>();
    auto ground = Material::make(Color::hex(0x4d8a3a), TextureKind::Grid);
    Object& gr = g.createObject("Ground");
    auto& gm = gr.add<MeshRenderer>();
    gm.shape = Primitive::Plane;
    gm.size = {400, 1, 400};
    gm.setSharedMaterial(ground);
    std::vector<std::shared_ptr<Material>> mats;
    const TextureKind kinds[] = {TextureKind::None, TextureKind::Checker, TextureKind::Stripes,
                                 TextureKind::None};
    for (int i = 0; i < 20; ++i)
        mats.push_back(
            Material::make(Color(0.3f + 0.035f * i, 0.8f - 0.03f * i, 0.4f + (i % 3) * 0.2f), kinds[i % 4]));
    const Primitive shapes[] = {Primitive::Box, Primitive::Box, Primitive::Wedge, Primitive::Cylinder,
                                Primitive::Sphere};
    Object& root = g.createObject("Crowd");
    for (int i = 0; i < 1999; ++i) {
        Object& o = g.createObject("Thing", &root);
        float x = static_cast<float>(i % 45) * 4.5f - 100, z = static_cast<float>(i / 45) * 4.5f - 100;
        o.setLocalPosition({x, 1, z});
        auto& m = o.add<MeshRenderer>();
        m.shape = shapes[i % 5];
        m.size = {1.5f, 2, 1.5f};
        m.setSharedMaterial(mats[static_cast<size_t>(i) % mats.size()]);
        if (i % 10 == 0) o.add<Spinner>();
    }
    Object& smoke = g.createObject("Smoke");
    smoke.setPosition({0, 0.5f, -20});
    auto& fx = smoke.add<ParticleEffect>();
    fx.playOnAwake = true;
    Object& canvas = g.createObject("Canvas");
    canvas.add<Canvas>();
    for (int i = 0; i < 6; ++i) {
        Object& t = g.createObject("Label", &canvas);
        auto& tx = t.add<Text>();
        tx.rect = RectLayout::at({0, 1}, {40.f + i * 400, -80}, {380, 80});
        tx.text = "Cash 12345";
        Object& b = g.createObject("Button", &canvas);
        auto& bt = b.add<Button>();
        bt.rect = RectLayout::at({1, 0}, {-40.f - i * 260, 40}, {220, 220});
        bt.sprite = i % 2 ? "nitro" : "reset";
    }
}

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

struct Session {
    Game game;
    OffscreenView view;
    bool ok = false;
    explicit Session(const char* scene, const std::function<void(Game&)>& before = {}) {
        if (before) before(game);
        game.loadScene(scene);
        ok = view.open(game, 1280, 720);
        for (int i = 0; i < 10 && ok; ++i) step(true);  // shaders compiled, buffers grown
    }
    void step(bool draw) {
        game.frame(1 / 60.0);
        if (draw) {
            view.draw(game, true, false);  // scene, widgets, finished
        }
    }
};

void Frames(benchmark::State& state) {
    bool draw = state.range(0) != 0;
    Session s("Bench.Crowd");
    if (!s.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    for (auto _ : state) s.step(draw);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(s.game.objectCount());
    state.counters["draw_calls"] = s.view.renderer().stats().drawCalls;
    state.counters["batches"] = s.view.renderer().stats().batches;
    state.counters["shadow_map"] = s.view.renderer().stats().shadowMapSize;
    state.counters["peak_MB"] = peakMb();
}
BENCHMARK(Frames)->Arg(1)->Arg(0)->ArgName("draw")->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void DrawCost(benchmark::State& state) {
    Session s("Bench.Crowd");
    if (!s.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    double on = 0, off = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 30; ++i) s.step(true);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < 30; ++i) s.step(false);
        auto t2 = std::chrono::steady_clock::now();
        on += std::chrono::duration<double>(t1 - t0).count();
        off += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = 30.0 * static_cast<double>(state.iterations());
    state.counters["fps_drawing"] = n / on;
    state.counters["fps_not_drawing"] = n / off;
    state.counters["ratio"] = (n / off) / (n / on);
}
BENCHMARK(DrawCost)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The play scene: a campaign level when the build has one, else the sandbox.
const char* playScene() {
    if (SceneRegistry::find("Levels")) return "Levels";
    return SceneRegistry::find("Sandbox") ? "Sandbox" : nullptr;
}

void PlayScene(benchmark::State& state) {
    if (!playScene()) {
        state.SkipWithError("no play scene in this build");
        return;
    }
    Session s(playScene());
    if (!s.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    for (auto _ : state) s.step(true);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMb();
}
BENCHMARK(PlayScene)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void DriveLevel(benchmark::State& state) {
    if (!SceneRegistry::find("Levels")) {
        state.SkipWithError("no campaign in this build");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    Session s("Levels", [level](Game& g) {
        g.store().setInt("C_Level", level);
        g.shared<LevelLaunchShared>().autopilot = true;
    });
    if (!s.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    for (int i = 0; i < 60 * 12; ++i) s.step(false);  // past the count-in and the robot: the car drives
    for (auto _ : state) s.step(true);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(s.game.objectCount());
    state.counters["visible"] = s.view.renderer().stats().visible;
    state.counters["draw_calls"] = s.view.renderer().stats().drawCalls;
    state.counters["peak_MB"] = peakMb();
}
BENCHMARK(DriveLevel)
    ->Arg(20)
    ->Arg(14)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();

// The city while driving, as the peer comparison shows it: vehicle 1 on the autopilot drifting course 0.
void CityDriving(benchmark::State& state) {
    Session s("City", [](Game& g) {
        setScripted(g, true);
        g.store().setInt("SelectedCar", 1);
        g.shared<CourseLaunchShared>() = {0, ChallengeMode::Drift, true};
    });
    if (!s.ok) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    for (int i = 0; i < 240; ++i) s.step(false);  // out of the start, sliding
    for (auto _ : state) s.step(true);
    const RenderStats& r = s.view.renderer().stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = r.drawCalls;
    state.counters["meshes"] = r.meshes;
    state.counters["visible"] = r.visible;
    state.counters["batches"] = r.batches;
}
BENCHMARK(CityDriving)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The child: a fresh process that opens the window on the play scene and quits after its first frame.
int firstFrameChild() {
    Game game;
    game.log().setEcho([](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); });
    game.store().setInt("C_Level", 20);  // the longest level, with the most world around it
    game.loadScene(playScene() ? playScene() : "Bench.Crowd");
    AppOptions opt;
    opt.screenshot = "/dev/null";
    opt.screenshotAt = 0;
    int rc = runWindow(game, opt);
    // Its own high-water mark: the rusage a parent gets after posix_spawn also counts the parent's memory.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) std::fprintf(stderr, "peak memory %s\n", line.c_str() + 6);
    return rc;
}

std::string selfPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void StartToFirstFrame(benchmark::State& state) {
    std::string self = selfPath();
    std::vector<double> firsts, peaks;
    for (auto _ : state) {
        int fd[2];
        if (pipe(fd) != 0) break;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fd[1], 2);
        posix_spawn_file_actions_addclose(&fa, fd[0]);
        char arg0[] = "bench_render", arg1[] = "--first-frame-child";
        char* argv[] = {arg0, arg1, nullptr};
        pid_t pid = 0;
        posix_spawn(&pid, self.c_str(), &fa, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fd[1]);
        std::string out;
        char b[512];
        ssize_t n;
        while ((n = read(fd[0], b, sizeof b)) > 0) out.append(b, static_cast<size_t>(n));
        close(fd[0]);
        waitpid(pid, nullptr, 0);
        size_t at = out.find("first frame ");
        if (at != std::string::npos) firsts.push_back(std::strtod(out.c_str() + at + 12, nullptr));
        at = out.find("peak memory ");
        if (at != std::string::npos) peaks.push_back(std::strtod(out.c_str() + at + 12, nullptr) / 1024.0);
    }
    if (firsts.empty()) {
        state.SkipWithError("the child drew no frame");
        return;
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(peaks.begin(), peaks.end());
    state.counters["first_frame_ms_median"] = firsts[firsts.size() / 2];
    state.counters["first_frame_ms_min"] = firsts.front();
    if (!peaks.empty()) state.counters["child_peak_MB_median"] = peaks[peaks.size() / 2];
}
BENCHMARK(StartToFirstFrame)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The game's scenes as the program has them, and the crowd.
    App app;
    registerGame(app);
    SceneRegistry::add("Bench.Crowd", buildCrowd);
    if (argc > 1 && std::strcmp(argv[1], "--first-frame-child") == 0) return firstFrameChild();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
