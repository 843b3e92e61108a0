// What the window draws, read back from an offscreen OpenGL context: the sandbox is not blank, its title's
// text is drawn where the label is and its red box where the camera sees it; materials honour texture
// offsets and float properties; insets draw into their viewports; the colour correction and shadows follow
// the camera and the quality level; a screenshot run writes the PNG of that moment.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "fixture_scene.h"
#include "platform/app/options.h"
#include "platform/app/window.h"
#include "platform/app/window_offscreen.h"
#include "platform/engine/game.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh.h"
#include "platform/scene/model.h"
#include "platform/scene/model_object.h"
#include "platform/ui/graphics.h"

using namespace gb;

// Mesa and LLVM keep driver state and compiled shaders until the process ends, some of it unreachable from
// code the leak checker can name (their JIT code has no symbols). Under the sanitizers, what the test thread
// allocates while a GL context is in use is not counted as a leak; memory errors are still caught.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct GlLeakScope {
    GlLeakScope() { __lsan_disable(); }
    ~GlLeakScope() { __lsan_enable(); }
};
#else
struct GlLeakScope {};
#endif

namespace {

struct View : ::testing::Test {
    [[maybe_unused]] GlLeakScope leaks;
    Game game;
    OffscreenView view;
    bool open(const char* scene, int w = 1280, int h = 720) {
        gb::testing::addFixtureScene();
        if (!game.loadScene(scene)) return false;
        return view.open(game, w, h);
    }
    void frames(int n, bool ui = true) {
        for (int i = 0; i < n; ++i) {
            game.frame(1 / 60.0);
            view.draw(game, ui);
        }
    }
    static int lum(Rgba p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }
    long long sumLuminance() const {
        long long s = 0;
        for (int y = 0; y < view.box().windowH; y += 2)
            for (int x = 0; x < view.box().windowW; x += 2) s += lum(view.pixel(x, y));
        return s;
    }
    Rgba worldPixel(Vec3 w) {
        Vec3 s = Camera::main(game)->worldToScreenPoint(w);
        return view.at({s.x, s.y});
    }
};

#define OPEN_OR_SKIP(scene)                                             \
    if (!open(scene)) GTEST_SKIP() << "no OpenGL 3.3 context or scene"; \
    (void)0

}  // namespace

TEST_F(View, SandboxShowsItsSceneItsTitleAndItsRedBox) {
    if (!SceneRegistry::find("Sandbox")) GTEST_SKIP() << "no Sandbox scene in this build";
    OPEN_OR_SKIP("Sandbox");
    frames(5);
    // Not blank: many distinct colours over the picture.
    std::set<int> colours;
    for (int y = 0; y < 720; y += 8)
        for (int x = 0; x < 1280; x += 8) {
            Rgba p = view.pixel(x, y);
            colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
        }
    EXPECT_GT(colours.size(), 40u);

    // The title's text: drawn with the UI, absent without it, inside the label's rectangle.
    Object* title = game.findAny("Title");
    ASSERT_TRUE(title && title->get<Text>());
    Rect r = title->get<Text>()->canvasRect();
    std::vector<Rgba> with;
    for (float y = r.y; y < r.y + r.h; y += 6)
        for (float x = r.x; x < r.x + r.w; x += 6) with.push_back(view.at({x, y}));
    view.draw(game, false);
    int textPixels = 0, i = 0;
    for (float y = r.y; y < r.y + r.h; y += 6)
        for (float x = r.x; x < r.x + r.w; x += 6, ++i)
            if (lum(with[i]) > lum(view.at({x, y})) + 40) ++textPixels;
    EXPECT_GT(textPixels, 40);
    EXPECT_LT(textPixels, static_cast<int>(with.size()) * 3 / 4);  // letters, not a filled block

    // The red box where the main camera sees its centre.
    Object* box = game.findAny("RedBox");
    ASSERT_TRUE(box);
    Rgba p = worldPixel(box->position());
    EXPECT_GT(p.r, 150);
    EXPECT_LT(p.g, 90);
    EXPECT_LT(p.b, 90);
}

TEST_F(View, MaterialsHonourTextureOffsetsAndFloatProperties) {
    OPEN_OR_SKIP(gb::testing::kFixtureScene);
    // A top-down orthographic camera over a one-metre checker.
    for (Camera* c : game.findObjectsOfType<Camera>()) c->setEnabled(false);
    Object& top = game.createObject("Top");
    top.setTag("MainCamera");
    top.setPosition({0.25f, 50, 0.25f});
    top.setEulerAngles({90, 0, 0});
    Camera& cam = top.add<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 4;
    auto mat = Material::make(Color::hex(0xffffff), TextureKind::Checker);
    mat->color2 = Color::hex(0x000000);
    Object& plane = game.createObject("Checker");
    plane.setPosition({0, 10, 0});
    auto& mr = plane.add<MeshRenderer>();
    mr.shape = Primitive::Plane;
    mr.size = {20, 1, 20};
    mr.receiveShadows = false;
    mr.setSharedMaterial(mat);
    struct Case {
        Vec2 offset;
        float envTimer;
        bool white;
    };
    for (const Case& c : {Case{{0, 0}, 0, true}, Case{{1, 0}, 0, false}, Case{{0, 1}, 0, false},
                          Case{{2, 0}, 0, true}, Case{{0, 0}, 1, false}, Case{{1, 0}, 1, true}}) {
        mat->setTextureOffset("_MainTex", c.offset);
        mat->setFloat("_EnvTimer", c.envTimer);
        frames(1, false);
        int l = lum(view.at({1280, 720}));
        EXPECT_EQ(l > 128, c.white) << c.offset.x << "," << c.offset.y << " timer " << c.envTimer << " lum "
                                    << l;
    }
}

TEST_F(View, CamerasDrawIntoTheirViewportsInDepthOrder) {
    OPEN_OR_SKIP(gb::testing::kFixtureScene);
    Object& o = game.createObject("MapCamera");
    o.setPosition({0, 200, 0});
    o.setEulerAngles({-90, 0, 0});  // looking up at the empty sky
    Camera& inset = o.add<Camera>();
    inset.orthographic = true;
    inset.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    inset.background = Color{1, 0, 1, 1};
    auto magenta = [](Rgba p) { return p.r > 240 && p.g < 15 && p.b > 240; };
    for (int depth : {1, -1}) {
        inset.depth = depth;
        frames(1, false);
        EXPECT_EQ(magenta(view.at({0.875f * 2560, 0.875f * 1440})), depth > 0) << depth;
        EXPECT_FALSE(magenta(view.at({0.6f * 2560, 0.875f * 1440})));
        EXPECT_FALSE(magenta(view.at({0.875f * 2560, 0.6f * 1440})));
    }
}

TEST_F(View, ColourCorrectionAndShadowsFollowTheCameraAndQuality) {
    OPEN_OR_SKIP(gb::testing::kFixtureScene);
    Camera* cam = Camera::main(game);
    ASSERT_TRUE(cam);
    frames(1, false);
    long long plain = sumLuminance();
    cam->effects = {"ColorCurves"};
    frames(1, false);
    EXPECT_NE(sumLuminance(), plain);
    cam->removeEffect("ColorCurves");

    game.setQualityLevel(5);
    frames(1, false);
    EXPECT_EQ(view.renderer().stats().shadowMapSize, 2048);
    long long shadowed = sumLuminance();
    game.setQualityLevel(0);
    frames(1, false);
    EXPECT_EQ(view.renderer().stats().shadowMapSize, 512);
    for (MeshRenderer* m : game.findObjectsOfType<MeshRenderer>()) m->castShadows = false;
    frames(1, false);
    EXPECT_GT(sumLuminance(), shadowed + 2000);  // no shadows: a brighter ground
}

TEST(WindowRun, AScreenshotRunWritesThePictureOfThatMomentAndQuits) {
    [[maybe_unused]] GlLeakScope leaks;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gb_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        std::string file;
        int rc;
    };
    for (const Case& c :
         {Case{(dir / "shot.png").string(), 0}, Case{(dir / "missing/dir/shot.png").string(), 1}}) {
        Game game;
        gb::testing::addFixtureScene();
        game.loadScene(gb::testing::kFixtureScene);
        AppOptions opt;
        opt.width = 640, opt.height = 360;
        opt.screenshot = c.file;
        opt.screenshotAt = 0.25;
        int rc = runWindow(game, opt);
        if (rc == 1 && game.log().contains("no OpenGL")) GTEST_SKIP() << "no OpenGL 3.3 context";
        EXPECT_EQ(rc, c.rc) << c.file;
        EXPECT_NEAR(game.time().unscaledTime, 0.25, 1 / 60.0 + 1e-6);  // frames stopped at that moment
        if (c.rc == 0) {
            int w = 0, h = 0, n = 0;
            unsigned char* px = stbi_load(c.file.c_str(), &w, &h, &n, 3);
            ASSERT_TRUE(px);
            EXPECT_EQ(w, 640);
            EXPECT_EQ(h, 360);
            int bright = 0;
            for (int i = 0; i < w * h; ++i) bright += px[i * 3] + px[i * 3 + 1] + px[i * 3 + 2] > 300;
            EXPECT_GT(bright, w * h / 10);  // not a black frame
            stbi_image_free(px);
        } else {
            EXPECT_TRUE(game.log().contains("could not write"));
        }
    }
    fs::remove_all(dir);
}

namespace {
// Records the pause notifications it gets.
class PauseProbe : public Component {
    GB_COMPONENT(PauseProbe)
    std::vector<bool> pauses;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
};
}  // namespace

TEST(WindowRun, LosingFocusPausesAndLetsGoOfHeldKeysRegainingItResumes) {
    [[maybe_unused]] GlLeakScope leaks;
    Game game;
    gb::testing::addFixtureScene();
    game.loadScene(gb::testing::kFixtureScene);
    auto& probe = game.createObject("Probe").add<PauseProbe>();
    AppOptions opt;
    opt.width = 320, opt.height = 180;
    opt.vsync = false;
    opt.seconds = 10;  // a safety net: the run ends at frame 8 (on a loaded machine 0.4 s may be frame 3)
    WindowHooks hooks;
    int frame = 0;
    bool heldBeforeFocusLoss = false, heldAfter = true;
    hooks.beforeEachFrame = [&](Game& g) {
        ++frame;
        SDL_Event e{};
        if (frame == 2) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_w;
            SDL_PushEvent(&e);
        }
        if (frame == 4) {
            heldBeforeFocusLoss = g.input().key(Key::W);
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&e);
        }
        if (frame == 6) heldAfter = g.input().key(Key::W);
        if (frame == 8) g.quit();
    };
    int rc = runWindow(game, opt, hooks);
    if (rc == 1 && game.log().contains("no OpenGL")) GTEST_SKIP() << "no OpenGL 3.3 context";
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(heldBeforeFocusLoss);
    EXPECT_FALSE(heldAfter);  // nothing stays pressed across a focus loss
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST_F(View, AModelIsDrawnInItsMaterialsAndItsCopiesShareOneBatch) {
    OPEN_OR_SKIP(gb::testing::kFixtureScene);
    auto cone = ModelLibrary::of(game).load("models/cone.glb");
    ASSERT_TRUE(cone);
    for (Camera* c : game.findObjectsOfType<Camera>()) c->setEnabled(false);
    Object& top = game.createObject("Top");
    top.setTag("MainCamera");
    top.setPosition({0, 60, 0});
    top.setEulerAngles({90, 0, 0});
    Camera& cam = top.add<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 1.5f;
    cam.background = Color::hex(0x000000);
    auto place = [&](float x) {
        Object& o = game.createObject("Cone");
        o.setPosition({x, 40, 0});
        o.setLocalScale({2, 2, 2});
        instantiateModel(game, *cone, o);
    };
    auto orange = [](Rgba p) { return p.r > 120 && p.r > p.g + 40 && p.g > p.b + 20; };
    place(-0.9f);
    frames(1, false);
    const int oneCopy = view.renderer().stats().batches;
    EXPECT_TRUE(orange(worldPixel({-0.9f + 0.35f, 40.1f, 0}))) << "the cone's base in its plastic's colour";
    EXPECT_FALSE(orange(worldPixel({0.9f + 0.35f, 40.1f, 0})));
    place(0.9f);
    frames(1, false);
    EXPECT_TRUE(orange(worldPixel({0.9f + 0.35f, 40.1f, 0})));
    EXPECT_EQ(view.renderer().stats().batches, oneCopy) << "a second copy joins the first one's batches";
}

TEST_F(View, AnIconTurnsWithItsObject) {
    OPEN_OR_SKIP(gb::testing::kFixtureScene);
    // A white upward arrow on a canvas over the scene: turned 90° it points left, 180° down.
    Object& canvas = game.createObject("ArrowCanvas");
    canvas.add<Canvas>().sortOrder = 5;
    Object& arrow = game.createObject("arrow", &canvas);
    Image& img = arrow.add<Image>();
    img.rect = RectLayout::centered({0, 0}, {400, 400});
    img.sprite = "arrow_up";
    img.color = Color::white();
    struct Case {
        float angle;
        Vec2 tip;   // canvas offset from the centre where only the turned tip is white
        Vec2 base;  // and the opposite side, where it is not
    };
    for (const Case& c :
         {Case{0, {0, 130}, {0, -130}}, Case{90, {-130, 0}, {130, 0}}, Case{180, {0, -130}, {0, 130}}}) {
        arrow.setLocalEulerAngles({0, 0, c.angle});
        frames(1);
        const Vec2 mid{1280, 720};
        EXPECT_GT(lum(view.at(mid + c.tip)), 230) << c.angle;
        EXPECT_LT(lum(view.at(mid + c.base)), 230) << c.angle;
    }
}
