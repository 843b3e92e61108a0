// Every screen as a player sees it at 1280 × 720 and in a 4:3 window, drawn offscreen: no two controls a
// player can press overlap (nor does an advert banner cover one), every icon asked for is one the drawer
// knows, a button's icon leaves its label clear, every label fits its rectangle without running into
// another, and every label stands out from what is drawn behind it by at least 4.5 : 1 (relative
// luminance, as the web's accessibility rules measure it).
// GEARBOLT_SCREENS_DIR=DIR keeps the pictures as DIR/<screen>[-WxH].png to look at.
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "core/progress_keys.h"
#include "frontend/front_fixture.h"
#include "platform/ads/ad_display.h"
#include "platform/app/window_offscreen.h"
#include "platform/imgui/draw.h"
#include "platform/imgui/draw_ads.h"
#include "platform/imgui/draw_icons.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct GlLeakScope {  // Mesa keeps driver state no leak checker can name (see the window's tests)
    GlLeakScope() { __lsan_disable(); }
    ~GlLeakScope() { __lsan_enable(); }
};
#else
struct GlLeakScope {};
#endif

using namespace gb;

namespace {

// Text widths as the drawer lays them out: DejaVu Sans at the label's size, greedy word wrap, lines 1.12
// sizes apart.
class Fonts {
public:
    Fonts() : regular_(load(UiDrawer::kFontPath)), bold_(load(UiDrawer::kBoldFontPath)) {}
    bool ok() const { return regular_.ok && bold_.ok; }
    float width(const std::string& s, float size, bool bold) const {
        const Face& f = bold ? bold_ : regular_;
        const float scale = stbtt_ScaleForPixelHeight(&f.info, size);
        float w = 0;
        for (unsigned char ch : s) {
            int advance = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&f.info, ch, &advance, &lsb);
            w += advance * scale;
        }
        return w;
    }
    // The lines `text` takes in a rectangle `w` wide; the widest line in `widest`.
    int lines(const std::string& text, float size, bool bold, float w, float& widest) const {
        int n = 0;
        widest = 0;
        std::stringstream paragraphs(text);
        for (std::string para; std::getline(paragraphs, para);) {
            std::stringstream words(para);
            std::string line;
            for (std::string word; words >> word;) {
                const std::string longer = line.empty() ? word : line + " " + word;
                if (!line.empty() && width(longer, size, bold) > w) {
                    widest = std::max(widest, width(line, size, bold));
                    ++n;
                    line = word;
                } else {
                    line = longer;
                }
            }
            widest = std::max(widest, width(line, size, bold));
            ++n;
        }
        return n;
    }

private:
    struct Face {
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
        bool ok = false;
    };
    static Face load(const char* path) {
        Face f;
        std::ifstream in(path, std::ios::binary);
        f.data.assign(std::istreambuf_iterator<char>(in), {});
        f.ok = !f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), 0);
        return f;
    }
    Face regular_, bold_;
};

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

bool isAncestor(const Object* a, const Object* b) {
    for (const Object* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

std::string pathOf(const Object* o) {
    std::string s = o->name();
    for (const Object* p = o->parent(); p && p->name() != "Canvas"; p = p->parent()) s = p->name() + "/" + s;
    return s;
}

// What a player sees and can press, in draw order: the controls that take a tap and the labels with text.
// A full-screen panel (a dialog's dimmer) hides what was drawn before it.
struct OnTop {
    std::vector<Control*> controls;
    std::vector<Text*> labels;
    std::vector<std::string> unknownIcons;  // sprites the drawer cannot draw (they show a plain square)
};

void collect(Object& o, OnTop& out) {
    if (!o.activeInHierarchy()) return;
    if (Panel* p = o.get<Panel>()) {
        const Rect r = p->canvasRect();
        if (p->raycastTarget && p->color.a > 0 && r.w >= 2560 && r.h >= 1440) {
            out.controls.clear();
            out.labels.clear();
        }
    }
    for (const auto& c : o.components())
        if (auto* ctl = dynamic_cast<Control*>(c.get()); ctl && ctl->interactable && ctl->raycastTarget)
            out.controls.push_back(ctl);
    if (Text* t = o.get<Text>(); t && !t->text.empty()) out.labels.push_back(t);
    const Button* b = o.get<Button>();
    const Image* i = o.get<Image>();
    const std::string sprite = b ? b->sprite : i ? i->sprite : "";
    if (!sprite.empty() && !isIcon(sprite)) out.unknownIcons.push_back(pathOf(&o) + ": " + sprite);
    for (Object* ch : o.children()) collect(*ch, out);
}

// Relative luminance of an sRGB colour, 0 … 1.
float luminance(float r, float g, float b) {
    auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}
float contrast(float la, float lb) {
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The contrast of a label's colour against the picture behind it (drawn without any text): the worst of
// its letters' rectangle, leaving out the 5 % of pixels that differ least (an icon's edge, a bar's end).
float labelContrast(const OffscreenView& back, const Text& t, const Rect& letters) {
    const Letterbox& box = back.box();
    const Vec2 a = box.toWindow({letters.x, letters.y + letters.h}),
               b = box.toWindow({letters.x + letters.w, letters.y});
    std::vector<float> ratios;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); y += 2)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); x += 2) {
            const Rgba p = back.pixel(x, y);
            const float al = t.color.a;  // the label over what is behind it
            const float br = p.r / 255.f, bg = p.g / 255.f, bb = p.b / 255.f;
            const float lt = luminance(t.color.r * al + br * (1 - al), t.color.g * al + bg * (1 - al),
                                       t.color.b * al + bb * (1 - al));
            ratios.push_back(contrast(lt, luminance(br, bg, bb)));
        }
    if (ratios.empty()) return 21;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 20];
}

struct Screen {
    const char* name;
    const char* scene;
    std::function<void(test::FrontGame&)> setup;
};

void show(test::FrontGame& f, std::initializer_list<const char*> on,
          std::initializer_list<const char*> off = {}) {
    for (const char* n : on)
        if (Object* o = f.obj(n)) o->setActive(true);
    for (const char* n : off)
        if (Object* o = f.obj(n)) o->setActive(false);
    f.frames(1);
}

// The level after its count-in, in the car, with `panels` on top.
void driving(test::FrontGame& f, std::initializer_list<const char*> panels = {}) {
    show(f, {"Controls", "CarControls"}, {"robotControls", "levelText", "Starttext"});
    show(f, panels);
}

const Screen kScreens[] = {
    {"boot", "Boot", nullptr},
    {"garage", "VehicleSelection", nullptr},
    {"garage_locked", "VehicleSelection",
     [](test::FrontGame& f) {
         f.click("right");
         f.frames(1);
     }},
    {"garage_buy", "VehicleSelection", [](test::FrontGame& f) { show(f, {"BuyDialog"}); }},
    {"garage_no_cash", "VehicleSelection", [](test::FrontGame& f) { show(f, {"NotEnoughCashDialog"}); }},
    {"main_menu", "MainMenu", nullptr},
    {"main_menu_privacy", "MainMenu", [](test::FrontGame& f) { show(f, {"privacyDial"}); }},
    {"main_menu_rate", "MainMenu", [](test::FrontGame& f) { show(f, {"RateDialouge"}); }},
    {"main_menu_exit", "MainMenu", [](test::FrontGame& f) { show(f, {"ExitDialouge"}); }},
    {"store", "MainMenu",
     [](test::FrontGame& f) {
         f.click("StoreButton");
         f.frames(1);
     }},
    {"settings", "MainMenu",
     [](test::FrontGame& f) {
         f.click("SettingsButton");
         f.frames(1);
     }},
    {"level_selection", "LevelSelection", nullptr},
    {"level_count_in", "Levels", nullptr},
    {"level_robot", "Levels",
     [](test::FrontGame& f) {
         show(f, {"Controls"}, {"levelText", "Starttext"});
     }},
    {"level_driving", "Levels", [](test::FrontGame& f) { driving(f); }},
    {"level_complete_banner", "Levels", [](test::FrontGame& f) { driving(f, {"CompleteImg"}); }},
    {"level_failed_banner", "Levels", [](test::FrontGame& f) { driving(f, {"FailedImg"}); }},
    {"level_pause", "Levels", [](test::FrontGame& f) { driving(f, {"PauseDialouge"}); }},
    {"level_complete", "Levels", [](test::FrontGame& f) { driving(f, {"CompleteDialog"}); }},
    {"level_game_over", "Levels", [](test::FrontGame& f) { driving(f, {"FailDialog"}); }},
    {"level_crashed", "Levels", [](test::FrontGame& f) { driving(f, {"GameFailStuntPanel"}); }},
    {"level_robot_fell", "Levels", [](test::FrontGame& f) { driving(f, {"RobotFailPanel"}); }},
    // The city: its driving screen with each run's read-outs, and each of its panels over it.
    {"city_driving", "City",
     [](test::FrontGame& f) {
         show(f, {"CheckpoinMode_UI", "skipBtn"});
     }},
    {"city_drift", "City",
     [](test::FrontGame& f) {
         show(f, {"CheckpoinMode_UI", "driftmode_UI"});
     }},
    {"city_time", "City",
     [](test::FrontGame& f) {
         show(f, {"CheckpoinMode_UI", "Timemode_UI", "skipBtn"});
     }},
    {"city_checkpoint_offer", "City", [](test::FrontGame& f) { show(f, {"checkpointPanel"}); }},
    {"city_drift_offer", "City", [](test::FrontGame& f) { show(f, {"driftPanel"}); }},
    {"city_time_offer", "City", [](test::FrontGame& f) { show(f, {"TimeTrialPanel"}); }},
    {"city_parkour_offer", "City", [](test::FrontGame& f) { show(f, {"ParkourPanel"}); }},
    {"city_stunt_offer", "City", [](test::FrontGame& f) { show(f, {"stuntPanel"}); }},
    {"city_complete", "City",
     [](test::FrontGame& f) {
         show(f, {"GameCompletePanel", "bonusCash", "bonusDiamonds"});
     }},
    {"city_drift_failed", "City", [](test::FrontGame& f) { show(f, {"FailPanel"}); }},
    {"city_time_up", "City", [](test::FrontGame& f) { show(f, {"FailPanelTimeMode"}); }},
    {"city_crashed", "City", [](test::FrontGame& f) { show(f, {"GameFailStuntPanel"}); }},
    {"city_pause", "City", [](test::FrontGame& f) { show(f, {"PausePanel"}); }},
};

}  // namespace

static void checkScreens(int width, int height) {
    [[maybe_unused]] GlLeakScope leaks;
    Fonts fonts;
    if (!fonts.ok()) GTEST_SKIP() << "no DejaVu fonts";
    const char* keep = std::getenv("GEARBOLT_SCREENS_DIR");
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        test::FrontGame f;
        // Dialogs that open by themselves stay shut unless the case opens them.
        f.setPref(std::string(keys::kPrivacyShown), 1);
        f.setPref(std::string(keys::kAlreadyRated), 1);
        f.setPref("C_Level", 1);
        f.open(s.scene);
        // Long enough for the banners to come up, except on the boot screen, which its splash advert and
        // banners cover by design after its first frames.
        if (std::string(s.scene) != "Boot") f.run(1.2);
        if (s.setup) s.setup(f);
        OffscreenView view;
        if (!view.open(f.game, width, height)) GTEST_SKIP() << "no OpenGL 3.3 context";
        f.frames(1);
        view.draw(f.game);
        const std::string size =
            width == 1280 && height == 720 ? "" : "-" + std::to_string(width) + "x" + std::to_string(height);
        if (keep) view.save(std::string(keep) + "/" + s.name + size + ".png");

        Object* canvas = f.game.find("Canvas");
        ASSERT_NE(canvas, nullptr);
        OnTop top;
        collect(*canvas, top);
        const std::vector<Control*>& controls = top.controls;
        // A full-screen advert (the boot's splash) covers the screen's own labels.
        AdDisplay* ads = adDisplay(f.game);
        const bool underAdvert = ads && ads->fullScreen().kind != AdFullScreenView::Kind::None;
        std::vector<Rect> banners;
        if (ads)
            for (const AdBannerView& b : ads->banners())
                banners.push_back(adBannerRect(b, f.game.canvasSize()));
        for (size_t i = 0; i < controls.size(); ++i) {
            const Rect a = controls[i]->canvasRect();
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Object *p = &controls[i]->object(), *q = &controls[j]->object();
                if (p == q || isAncestor(p, q) || isAncestor(q, p)) continue;
                EXPECT_FALSE(overlap(a, controls[j]->canvasRect())) << pathOf(p) << " and " << pathOf(q);
            }
            for (const Rect& b : banners)
                EXPECT_FALSE(overlap(a, b)) << "a banner covers " << pathOf(&controls[i]->object());
        }

        EXPECT_EQ(top.unknownIcons, std::vector<std::string>{});

        // The same picture with every label's letters left out: what lies behind each of them.
        std::vector<Color> colors;
        for (Text* t : top.labels) colors.push_back(t->color), t->color.a = 0;
        view.draw(f.game);
        for (size_t i = 0; i < top.labels.size(); ++i) top.labels[i]->color = colors[i];

        std::vector<std::pair<Rect, std::string>> drawn;  // where each label's letters are
        for (Text* t : top.labels) {
            const Rect r = t->canvasRect();
            float widest = 0;
            const int n = fonts.lines(t->text, t->fontSize, t->bold, r.w, widest);
            const std::string what = pathOf(&t->object()) + " \"" + t->text + "\"";
            const float textLeft = t->align == TextAlign::Left    ? r.x
                                   : t->align == TextAlign::Right ? r.x + r.w - widest
                                                                  : r.x + (r.w - widest) / 2;
            const float height = n * t->fontSize * 1.12f;
            const Rect letters{textLeft, r.y + (r.h - height) / 2, widest, height};
            for (const auto& [other, name] : drawn)
                EXPECT_FALSE(overlap(letters, other)) << what << " runs into " << name;
            drawn.push_back({letters, what});
            for (const Rect& b : banners) EXPECT_FALSE(overlap(letters, b)) << "a banner covers " << what;
            EXPECT_LE(widest, r.w + 1) << what << " is wider than its rectangle";
            EXPECT_LE(n * t->fontSize * 1.12f, r.h + 1) << what << " takes " << n << " lines";
            if (!underAdvert) {
                EXPECT_GE(labelContrast(view, *t, letters), 4.5f)
                    << what << " does not stand out from behind it";
            }

            // A button's icon sits in a square at its left end; the label must start clear of it.
            Object* parent = t->object().parent();
            Button* b = parent ? parent->get<Button>() : nullptr;
            if (b && !b->sprite.empty()) {
                const Rect br = b->canvasRect();
                EXPECT_GE(textLeft, br.x + br.h * 0.82f - 1)
                    << "the icon of " << pathOf(parent) << " covers " << what;
            }
        }
    }
}

TEST(Screens, NoControlsOverlapAndEveryLabelFitsAt1280x720) {
    checkScreens(1280, 720);
}

// A 4:3 window: the canvas grows taller and the layouts anchored to its edges follow them.
TEST(Screens, NoControlsOverlapAndEveryLabelFitsAt1024x768) {
    checkScreens(1024, 768);
}
