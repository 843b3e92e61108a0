// Taps, drags, keys and gamepad reach the widgets as a player's would, through the window's event
// translation and the pointer system: a click on a window of any shape lands on the button drawn there,
// hold buttons feed the vehicle's axes, N and R press the scene's own buttons, and a full-screen advert
// takes every tap.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads_runtime.h"
#include "platform/app/window_input.h"
#include "platform/engine/game.h"
#include "platform/imgui/ad_taps.h"
#include "platform/imgui/draw_ads.h"
#include "platform/ui/control_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/hold_axis.h"
#include "platform/ui/key_buttons.h"
#include "platform/ui/pointer.h"

using namespace gb;

namespace {

// Counts the calls its operations get (buttons and controls bind to it by name).
class Probe : public Component {
    GB_COMPONENT(Probe)
    static void describe(ClassInfo& c) {
        c.op("Hit", &Probe::Hit);
        c.op("Down", &Probe::Down);
        c.op("Up", &Probe::Up);
    }
    int hits = 0, downs = 0, ups = 0;
    void Hit() { ++hits; }
    void Down() { ++downs; }
    void Up() { ++ups; }
};

// A kind of control the pointer has never heard of: it notes what reaches it, and opens a popup of its own
// when tapped.
class Dial : public Control {
    GB_COMPONENT(Dial)
    std::vector<std::string> events;
    bool open = false;
    static std::string at(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    void focusGained() override { events.push_back("focus"); }
    void endEdit() override { events.push_back("end edit"); }
    void pointerDown(UiPointer&, Vec2 p) override { events.push_back("down " + at(p)); }
    void pointerMoved(Vec2 p) override { events.push_back("move " + at(p)); }
    void pointerUp(UiPointer& ui, Vec2, bool inside) override {
        events.push_back(inside ? "up inside" : "up outside");
        if (inside) {
            open = true;
            ui.setPopup(this);
        }
    }
    void keys(UiPointer&, const Input& in) override {
        if (in.keyDown(Key::Up)) events.push_back("key Up");
    }
    bool popupOpen() const override { return open; }
    void popupTap(Vec2 p) override {
        events.push_back("popup " + at(p));
        open = false;
    }
};

struct Ui : ::testing::Test {
    Game game;
    AdTaps adTaps{game};
    UiPointer pointer{game, &adTaps};
    WindowInput input;
    Probe* probe = nullptr;
    Object* canvas = nullptr;

    void SetUp() override {
        probe = &game.createObject("Probe").add<Probe>();
        canvas = &game.createObject("Canvas");
        canvas->add<Canvas>();
    }
    template <class T>
    T& control(const char* name, Rect r) {
        Object& o = game.createObject(name, canvas);
        T& c = o.add<T>();
        c.rect = RectLayout::at({0, 0}, {r.x, r.y}, {r.w, r.h});
        return c;
    }
    Button& button(const char* name, Rect r) {
        Button& b = control<Button>(name, r);
        b.onClick.push_back(bind(*probe, "Hit"));
        return b;
    }
    // A mouse event at window pixel (x, y) of a window `box`.
    void mouse(const Letterbox& box, Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        input.handle(e, game.input(), box);
    }
    void click(const Letterbox& box, int x, int y) {
        mouse(box, SDL_MOUSEBUTTONDOWN, x, y);
        game.frame(1 / 60.0);
        mouse(box, SDL_MOUSEBUTTONUP, x, y);
        game.frame(1 / 60.0);
    }
    void tap(Vec2 p) {
        game.input().queueTouch(7, p, TouchPhase::Began);
        game.frame(1 / 60.0);
        game.input().queueTouch(7, p, TouchPhase::Ended);
        game.frame(1 / 60.0);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input.handle(e, game.input(), Letterbox::fit(1280, 720));
    }
};

}  // namespace

TEST_F(Ui, AClickOnAWindowOfAnyShapeReachesTheButtonDrawnThere) {
    // A button anchored to the bottom-left corner and one to the top-right: on every window shape each
    // stays at its corner, 16:9 or wider or taller, and the canvas fills the window.
    button("Left", {1000, 300, 260, 200});
    Button& right = control<Button>("Right", {0, 0, 260, 200});
    right.rect = RectLayout::at({1, 1}, {-100, -100}, {260, 200});
    Probe& rp = game.createObject("RightProbe").add<Probe>();
    right.onClick.push_back(bind(rp, "Hit"));

    struct Win {
        int w, h;
    };
    for (Win win : {Win{1280, 720}, Win{1000, 1000}, Win{2000, 600}, Win{1024, 768}, Win{640, 360}}) {
        Letterbox box = Letterbox::fit(win.w, win.h);
        game.setCanvasSize(box.canvasSize());
        EXPECT_EQ(box.pictureW, win.w);
        EXPECT_EQ(box.pictureH, win.h);
        // The 2560 × 1440 frame fits the window exactly in one direction; the canvas grows in the other.
        float s = std::min(win.w / 2560.f, win.h / 1440.f);
        EXPECT_NEAR(box.scale, s, 1e-6f);
        EXPECT_NEAR(box.canvasW * s, win.w, 0.5f) << win.w << "x" << win.h;
        EXPECT_NEAR(box.canvasH * s, win.h, 0.5f) << win.w << "x" << win.h;
        // The left button's centre (1130, 400) from the bottom-left corner; the right one's 230 units in
        // and 200 down from the top-right corner — by hand: scale, flip y.
        int lx = static_cast<int>(1130 * s), ly = static_cast<int>(win.h - 400 * s);
        int rx = static_cast<int>(win.w - 230 * s), ry = static_cast<int>(200 * s);
        int before = rp.hits, leftBefore = probe->hits;
        click(box, rx, ry);
        EXPECT_EQ(rp.hits, before + 1) << win.w << "x" << win.h;
        EXPECT_EQ(probe->hits, leftBefore) << win.w << "x" << win.h;
        click(box, lx, ly);
        EXPECT_EQ(probe->hits, leftBefore + 1) << win.w << "x" << win.h;
        EXPECT_EQ(rp.hits, before + 1);
        // Between them reaches nothing.
        click(box, (lx + rx) / 2, (ly + ry) / 2);
        EXPECT_EQ(probe->hits + rp.hits, leftBefore + before + 2);
    }
}

TEST_F(Ui, ButtonsPressOnDownClickOnLiftOverThemAndHonourInteractable) {
    Button& b = button("B", {100, 100, 300, 200});
    b.onPress.push_back(bind(*probe, "Down"));
    b.onRelease.push_back(bind(*probe, "Up"));
    game.input().queueTouch(1, {200, 200}, TouchPhase::Began);
    game.frame(1 / 60.0);
    EXPECT_TRUE(b.held());
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->hits, 0);
    game.input().queueTouch(1, {200, 200}, TouchPhase::Ended);
    game.frame(1 / 60.0);
    EXPECT_FALSE(b.held());
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->hits, 1);

    // Dragged off before lifting: released, not clicked.
    game.input().queueTouch(1, {200, 200}, TouchPhase::Began);
    game.frame(1 / 60.0);
    game.input().queueTouch(1, {900, 900}, TouchPhase::Moved);
    game.frame(1 / 60.0);
    game.input().queueTouch(1, {900, 900}, TouchPhase::Ended);
    game.frame(1 / 60.0);
    EXPECT_EQ(probe->ups, 2);
    EXPECT_EQ(probe->hits, 1);

    // A tap down and up within one frame is a whole click.
    game.input().queueTouch(2, {200, 200}, TouchPhase::Began);
    game.input().queueTouch(2, {200, 200}, TouchPhase::Ended);
    game.frame(1 / 60.0);
    EXPECT_EQ(probe->hits, 2);

    b.interactable = false;
    uint64_t mark = game.log().next();
    tap({200, 200});
    EXPECT_EQ(probe->hits, 2);
    EXPECT_EQ(probe->downs, 3);
    bool refused = false;
    for (auto& l : game.log().since(mark)) refused |= l.find("refused") != std::string::npos;
    EXPECT_TRUE(refused);
}

TEST_F(Ui, HoldButtonsFeedTheDrivingAxesAndAddUp) {
    Button& gas = control<Button>("Gas", {2200, 100, 200, 200});
    gas.object().add<HoldAxis>("Vertical", 1.f);
    Button& leftB = control<Button>("SteerLeft", {100, 100, 200, 200});
    leftB.object().add<HoldAxis>("Horizontal", -1.f);
    Button& rightB = control<Button>("SteerRight", {400, 100, 200, 200});
    rightB.object().add<HoldAxis>("Horizontal", 1.f);
    Button& brake = control<Button>("Handbrake", {2200, 400, 200, 200});
    brake.object().add<HoldAxis>("Handbrake", 1.f);
    game.frame(1 / 60.0);  // Starts

    game.input().queueTouch(1, {2300, 200}, TouchPhase::Began);
    game.input().queueTouch(2, {200, 200}, TouchPhase::Began);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Vertical"), 1.f);
    EXPECT_EQ(game.input().axis("Horizontal"), -1.f);
    game.input().queueTouch(3, {500, 200}, TouchPhase::Began);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Horizontal"), 0.f);  // both held: straight on
    game.input().queueTouch(2, {200, 200}, TouchPhase::Ended);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Horizontal"), 1.f);
    game.input().queueTouch(1, {2300, 200}, TouchPhase::Ended);
    game.input().queueTouch(3, {500, 200}, TouchPhase::Ended);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Vertical"), 0.f);
    EXPECT_EQ(game.input().axis("Horizontal"), 0.f);

    // Hidden while held (a panel closing under the finger): the axis is taken back.
    game.input().queueTouch(4, {2300, 500}, TouchPhase::Began);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Handbrake"), 1.f);
    brake.object().setActive(false);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Handbrake"), 0.f);
    // Space is the keyboard's handbrake.
    key(SDLK_SPACE, true);
    game.frame(1 / 60.0);
    EXPECT_EQ(game.input().axis("Handbrake"), 1.f);
}

TEST_F(Ui, NAndRPressTheScenesOwnNitroAndResetButtons) {
    game.service<KeyButtons>();
    Button& nitro = button("NitroButton", {100, 100, 100, 100});
    nitro.onPress.push_back(bind(*probe, "Down"));
    nitro.onRelease.push_back(bind(*probe, "Up"));
    Button& reset = control<Button>("ResetButton", {300, 100, 100, 100});
    Probe& resets = game.createObject("ResetProbe").add<Probe>();
    reset.onClick.push_back(bind(resets, "Hit"));

    key(SDLK_n, true);
    game.frame(1 / 60.0);
    EXPECT_TRUE(nitro.held());  // nitro stays on while N is held
    EXPECT_EQ(probe->downs, 1);
    key(SDLK_n, false);
    game.frame(1 / 60.0);
    EXPECT_FALSE(nitro.held());
    EXPECT_EQ(probe->ups, 1);

    key(SDLK_r, true);
    game.frame(1 / 60.0);
    EXPECT_EQ(resets.hits, 1);  // a plain button is tapped at once
    key(SDLK_r, false);
    game.frame(1 / 60.0);
    EXPECT_EQ(resets.hits, 1);

    // The game's rules for the button apply: not interactable, the key is refused with the control's line.
    reset.interactable = false;
    uint64_t mark = game.log().next();
    key(SDLK_r, true);
    game.frame(1 / 60.0);
    key(SDLK_r, false);
    game.frame(1 / 60.0);
    EXPECT_EQ(resets.hits, 1);
    EXPECT_FALSE(game.log().since(mark).empty());

    // A binding a scene registers wins over the names; where nothing answers, nothing happens, silently.
    Button& other = control<Button>("Boost", {500, 100, 100, 100});
    other.onClick.push_back(bind(resets, "Hit"));
    game.service<KeyButtons>().bind(Key::R, other);
    key(SDLK_r, true);
    game.frame(1 / 60.0);
    key(SDLK_r, false);
    EXPECT_EQ(resets.hits, 2);
    game.destroy(nitro.object());
    game.frame(1 / 60.0);
    mark = game.log().next();
    key(SDLK_n, true);
    game.frame(1 / 60.0);
    EXPECT_TRUE(game.log().since(mark).empty());
}

TEST_F(Ui, SlidersTogglesDropdownsAndFieldsWorkByTouchAndKeyboard) {
    Slider& s = control<Slider>("Slider", {100, 1000, 1000, 80});
    s.minValue = 0, s.maxValue = 10, s.wholeNumbers = true;
    s.onValueChanged.push_back(bind(*probe, "Hit"));
    Toggle& t = control<Toggle>("Toggle", {100, 800, 100, 100});
    Dropdown& d = control<Dropdown>("Dropdown", {1400, 1000, 400, 80});
    d.options = {"Low", "Medium", "High"};
    InputField& f = control<InputField>("Field", {1400, 600, 500, 80});
    f.contentType = ContentType::Integer;
    f.characterLimit = 4;
    f.onEndEdit.push_back(bind(*probe, "Up"));

    // Drag the slider from its left end to three quarters along.
    Rect r = s.canvasRect();
    game.input().queueTouch(1, {r.x + r.h / 2, r.y + 40}, TouchPhase::Began);
    game.frame(1 / 60.0);
    EXPECT_EQ(s.value, 0);
    game.input().queueTouch(1, {r.x + r.h / 2 + 0.75f * (r.w - r.h), r.y + 40}, TouchPhase::Moved);
    game.frame(1 / 60.0);
    EXPECT_NEAR(s.value, 8, 0.01f);  // 7.5 rounded: whole numbers
    game.input().queueTouch(1, {0, 0}, TouchPhase::Ended);
    game.frame(1 / 60.0);
    key(SDLK_LEFT, true);  // the slider keeps the keyboard
    game.frame(1 / 60.0);
    key(SDLK_LEFT, false);
    EXPECT_EQ(s.value, 7);

    tap({150, 850});
    EXPECT_TRUE(t.isOn);
    key(SDLK_SPACE, true);
    game.frame(1 / 60.0);
    key(SDLK_SPACE, false);
    EXPECT_FALSE(t.isOn);

    tap({1600, 1040});
    EXPECT_TRUE(d.expanded);
    Rect opt = dropdownOptionRect(d, 2);
    tap(opt.center());
    EXPECT_FALSE(d.expanded);
    EXPECT_EQ(d.value, 2);
    tap({1600, 1040});
    tap({2400, 100});  // anywhere else closes the list and picks nothing
    EXPECT_FALSE(d.expanded);
    EXPECT_EQ(d.value, 2);
    tap({1600, 1040});
    tap({150, 850});  // on another control: only closes the list, as the list's backdrop takes the tap
    EXPECT_FALSE(d.expanded);
    EXPECT_FALSE(t.isOn);

    tap({1600, 640});
    EXPECT_TRUE(f.focused);
    game.input().queueText("12a345");
    game.frame(1 / 60.0);
    EXPECT_EQ(f.text, "1234");  // digits only, four at most
    key(SDLK_BACKSPACE, true);
    game.frame(1 / 60.0);
    key(SDLK_BACKSPACE, false);
    EXPECT_EQ(f.text, "123");
    key(SDLK_RETURN, true);
    game.frame(1 / 60.0);
    EXPECT_FALSE(f.focused);
    EXPECT_EQ(probe->ups, 1);  // the edit ended once
}

TEST_F(Ui, AFullScreenAdvertTakesEveryTapAndItsCloseButtonEndsIt) {
    button("Behind", {0, 0, 2560, 1440});  // a button under the whole canvas
    AdsRuntime& ads = adsRuntime(game);
    ads.screen().setEndMode(AdEndMode::Player);
    struct Case {
        AdFullScreenView::Kind kind;
        double length, waitBefore;
        bool watched;
    };
    for (const Case& c : {Case{AdFullScreenView::Kind::RewardedVideo, 5, 0.5, false},
                          Case{AdFullScreenView::Kind::RewardedVideo, 0.2, 0.5, true},
                          Case{AdFullScreenView::Kind::Interstitial, 3, 0.2, false}}) {
        int ended = 0, clicked = 0;
        bool watched = false;
        AdPresentation p;
        p.clicked = [&] { ++clicked; };
        p.view.kind = c.kind;
        p.view.length = c.length;
        p.ended = [&](bool w) {
            ++ended;
            watched = w;
        };
        ASSERT_TRUE(ads.screen().present(p));
        game.frame(1 / 60.0);
        ASSERT_TRUE(game.modal());
        for (int i = 0; i < static_cast<int>(c.waitBefore * 60); ++i) game.frame(1 / 60.0);
        tap({1280, 720});  // on the card: its call to action, the advert stays
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(clicked, 1);
        tap(adCloseRect().center());
        for (int i = 0; i < 3; ++i) game.frame(1 / 60.0);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(watched, c.watched);
        EXPECT_FALSE(game.modal());
    }
    EXPECT_EQ(probe->hits, 0);  // nothing reached the game under the adverts

    // A banner takes the taps on it; beside it the game gets them again.
    int bannerClicks = 0;
    ads.screen().addBannerSource([&](std::vector<AdBannerEntry>& out) {
        AdBannerEntry e;
        e.view.corner = AdCorner::TopLeft;
        e.clicked = [&] { ++bannerClicks; };
        out.push_back(e);
    });
    Rect banner = adBannerRect(ads.screen().banners().at(0));
    tap(banner.center());
    EXPECT_EQ(bannerClicks, 1);
    EXPECT_EQ(probe->hits, 0);
    tap({banner.x + banner.w + 50, 100});
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(Ui, ANewKindOfControlGetsItsOwnTouchesKeysAndPopupTaps) {
    Dial& dial = control<Dial>("Dial", {100, 100, 200, 200});
    button("Behind", {850, 850, 100, 100});
    auto touch = [&](Vec2 p, TouchPhase phase) {
        game.input().queueTouch(3, p, phase);
        game.frame(1 / 60.0);
    };
    // Down on it, dragged off, lifted outside.
    touch({150, 150}, TouchPhase::Began);
    touch({400, 400}, TouchPhase::Moved);
    touch({400, 400}, TouchPhase::Ended);
    // It has the keyboard now.
    game.input().queueKey(Key::Up, true);
    game.frame(1 / 60.0);
    game.input().queueKey(Key::Up, false);
    game.frame(1 / 60.0);
    // A tap opens its popup; the next tap goes to the popup alone, not to the button under it.
    tap({200, 200});
    tap({900, 900});
    EXPECT_EQ(probe->hits, 0);
    // A button tapped while the dial has the keyboard ends its edit and clicks.
    tap({900, 900});
    EXPECT_EQ(probe->hits, 1);
    std::vector<std::string> expected{"focus",        "down 150,150", "move 400,400",  "up outside", "key Up",
                                      "down 200,200", "up inside",    "popup 900,900", "end edit"};
    EXPECT_EQ(dial.events, expected);
    // Not interactable: no keys reach it (the pointer asks the control's refusal first).
    dial.interactable = false;
    dial.events.clear();
    game.input().queueKey(Key::Up, true);
    game.frame(1 / 60.0);
    EXPECT_TRUE(dial.events.empty());
}
