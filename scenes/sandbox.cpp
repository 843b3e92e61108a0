/*
 * Builds a small demo scene and the script that reacts to its widgets. buildSandbox creates the
 * world first, then the canvas, and gives the script handles to the texts and bar it updates.
 * Clicks, value changes, the delayed call and the tween reach the script by op name, so those
 * strings must match the names describe registers. Results are kept in the script's fields and,
 * where a widget shows them, written through a handle that is checked first.
 */
#include "scenes/sandbox.h"
#include "scenes/scene_builders.h"

#include "platform/engine/animator.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/ui/builder.h"

namespace gb {

// The op names are plain strings repeated in Start and buildSandbox, so renaming a method here
// means changing its string there as well.
void SandboxScript::describe(ClassInfo& c) {
    c.op("Count", &SandboxScript::Count);
    c.op("Ping", &SandboxScript::Ping);
    c.op("SetSpeed", &SandboxScript::SetSpeed);
    c.op("SetMusic", &SandboxScript::SetMusic);
    c.op("SetQuality", &SandboxScript::SetQuality);
    c.op("SetName", &SandboxScript::SetName);
    c.op("OpenDoor", &SandboxScript::OpenDoor);
    c.op("DoorOpened", &SandboxScript::DoorOpened);
    c.op("OnProgress", &SandboxScript::OnProgress);
    c.op("ProgressDone", &SandboxScript::ProgressDone);
    c.field("count", &SandboxScript::count);
    c.field("ticks", &SandboxScript::ticks);
    c.field("speed", &SandboxScript::speed);
    c.field("music", &SandboxScript::music);
    c.field("quality", &SandboxScript::quality);
    c.field("playerName", &SandboxScript::playerName);
    c.field("doorOpened", &SandboxScript::doorOpened);
    c.field("progress", &SandboxScript::progress);
}

// Sets three timed things going: the clock routine, a "pong" after 2 seconds, and a tween from 0
// to 1 over 2 seconds. OutExpo moves fast at first and slows towards the end, so the bar is well
// past half full after one second.
void SandboxScript::Start() {
    start(clock());
    invoke("Ping", 2.0f);
    game().tweens().value(*this, {.from = 0,
                                  .to = 1,
                                  .duration = 2,
                                  .ease = Ease::OutExpo,
                                  .onUpdate = "OnProgress",
                                  .onComplete = "ProgressDone"});
}

Routine SandboxScript::clock() {
    for (;;) {
        // Waiting comes before counting, so buildSandbox's "0 s" stays up for the first second and
        // "1 s" follows. The await also hands control back on each turn; without it this endless
        // loop would hang the game.
        co_await seconds(1.0);
        ++ticks;
        // The count goes on even when the text is gone; only the display is skipped.
        if (Text* t = clockText.get()) t->setText(std::to_string(ticks) + " s");
    }
}

void SandboxScript::Count() {
    ++count;
    if (Text* t = countText.get()) t->setText("Count: " + std::to_string(count));
}

void SandboxScript::Ping() {
    if (Text* t = pingText.get()) t->setText("pong");
}

void SandboxScript::SetSpeed(float v) {
    speed = v;
}
void SandboxScript::SetMusic(bool on) {
    music = on;
    // The switch becomes a gain of 1 or 0 on the shared music mix.
    game().service<AudioMix>().music = on ? 1.f : 0.f;
}
void SandboxScript::SetQuality(int level) {
    game().setQualityLevel(level);
    // Read back from the engine rather than copied from `level`, so the field holds the level in
    // force even if the engine settles on another.
    quality = game().qualityLevel();
}
void SandboxScript::SetName(std::string n) {
    playerName = std::move(n);
}

// Only sets the parameter and returns. doorOpened turns true later, when the clip's end calls
// SandboxDoor, which passes it on to the script. Without a door or an animator nothing happens.
void SandboxScript::OpenDoor() {
    if (Object* door = game().find("Door"))
        if (Animator* a = door->get<Animator>()) a->setBool("open", true);
}

void SandboxScript::DoorOpened() {
    doorOpened = true;
}

// The same 0 to 1 value is stored and used as the bar's fill, so 0.5 means a half-filled bar.
void SandboxScript::OnProgress(float v) {
    progress = v;
    if (Image* im = progressBar.get()) im->setFill(v);
}

void SandboxScript::ProgressDone() {
    game().log().line("sandbox: progress complete");
}

// Forwards the door animation's end to the sandbox controller (an animation calls its own object's ops).
class SandboxDoor final : public Component {
    GB_COMPONENT(SandboxDoor)
    static void describe(ClassInfo& c) { c.op("DoorOpened", &SandboxDoor::DoorOpened); }
    void DoorOpened() {
        // The script is looked up when the animation ends, so the door needs no handle to it; with
        // no script in the scene the call does nothing.
        if (auto* s = game().findObjectOfType<SandboxScript>()) s->DoorOpened();
    }
};

// Creates one object with a mesh and a material made just for it, so a caller can change that
// material through the returned renderer without recolouring other shapes. `pos` is relative to
// `parent` when one is given.
static MeshRenderer& shape(Game& g, const char* name, Primitive p, Vec3 size, Vec3 pos, Color c,
                           TextureKind tex = TextureKind::None, Object* parent = nullptr) {
    Object& o = g.createObject(name, parent);
    o.setLocalPosition(pos);
    MeshRenderer& m = o.add<MeshRenderer>();
    m.shape = p;
    m.size = size;
    m.setSharedMaterial(Material::make(c, tex));
    return m;
}

void buildSandbox(Game& g) {
    Object& cam = g.createObject("Main Camera");
    cam.setTag("MainCamera");
    // The direction is target minus position, (0, -5.5, 14): forward and slightly down, at a point
    // just above the origin.
    cam.setPose({0, 6, -14}, Quat::lookRotation(Vec3{0, 0.5f, 0} - Vec3{0, 6, -14}));
    Camera& c = cam.add<Camera>();
    c.effects = {"ColorCurves"};

    MeshRenderer& ground = shape(g, "Ground", Primitive::Plane, {200, 1, 200}, {0, 0, 0},
                                 Color::hex(0x6b8f4e), TextureKind::Checker);
    ground.sharedMaterial().color2 = Color::hex(0x5d7f43);
    ground.sharedMaterial().tiling = 0.25f;
    // Box, ramp and ball are placed at half their height, so a centred shape rests on the ground
    // at y 0: 2 / 2 = 1 for the box, 1.5 / 2 = 0.75 for the ramp, 1.2 / 2 = 0.6 for the ball.
    shape(g, "RedBox", Primitive::Box, {2, 2, 2}, {0, 1, 0}, Color(0.9f, 0.1f, 0.1f));
    shape(g, "Ramp", Primitive::Wedge, {4, 1.5f, 6}, {6, 0.75f, 2}, Color::hex(0xd9a441),
          TextureKind::Stripes);
    MeshRenderer& spinner =
        shape(g, "Spinner", Primitive::Cylinder, {1.5f, 0.4f, 1.5f}, {-5, 1.5f, 2}, Color::hex(0x3a7bd5));
    g.tweens().rotate(spinner.object(),
                      {.axis = {0, 0, 1}, .angle = 360, .duration = 3, .loop = Loop::Restart});
    shape(g, "Ball", Primitive::Sphere, {1.2f, 1.2f, 1.2f}, {3, 0.6f, -3}, Color::hex(0xeeeeee));
    // Raised 0.02 above the ground plane; at the same height the two surfaces would flicker
    // through each other.
    shape(g, "Water", Primitive::Plane, {30, 1, 30}, {0, 0.02f, 40}, Color::hex(0x2a6f9e, 0.85f),
          TextureKind::Water);

    Object& door = g.createObject("Door");
    door.setLocalPosition({-8, 1.5f, 6});
    // "open" must be the parameter OpenDoor sets, and "DoorOpened" the op that SandboxDoor
    // registers.
    door.add<Animator>().addClip({"Open", 1.0f, "open", true, "DoorOpened", false});
    door.add<SandboxDoor>();
    shape(g, "Panel", Primitive::Box, {2, 3, 0.2f}, {0, 0, 0}, Color::hex(0x8c5a3c), TextureKind::None,
          &door);

    Object& fx = g.createObject("Smoke");
    fx.setLocalPosition({-3, 0.2f, -2});
    ParticleEffect& p = fx.add<ParticleEffect>();
    p.kind = ParticleKind::TyreSmoke;
    p.playOnAwake = true;
    Object& lamp = g.createObject("Lamp");
    lamp.setLocalPosition({0, 5, 0});
    lamp.add<Light>().kind = LightKind::Point;
    Object& music = g.createObject("Music");
    AudioSource& a = music.add<AudioSource>();
    a.clip = "city_music";
    a.loop = true;
    a.playOnAwake = true;
    // Puts the source on the music channel, the one the music toggle is meant to control.
    a.channel = AudioChannel::Music;

    Object& canvas = ui::canvas(g, "Canvas");
    // The first pair is the anchor on the canvas, with y 1 at the top, so widgets hung from the
    // top edge need a negative y offset to come into view.
    ui::text(canvas, "Title", RectLayout::at({0.5f, 1}, {0, -70}, {1400, 110}), "Gearbolt sandbox", 84);
    Text& count = ui::text(canvas, "countText", RectLayout::at({0, 1}, {260, -200}, {500, 80}), "Count: 0",
                           56, Color::white(), TextAlign::Left);
    Text& clockT = ui::text(canvas, "clockText", RectLayout::at({1, 1}, {-200, -200}, {300, 80}), "0 s", 56);
    Text& ping = ui::text(canvas, "pingText", RectLayout::at({1, 1}, {-200, -290}, {300, 80}), "", 56);
    // Created after the texts because its handles point at them. Their opening strings, "Count: 0"
    // and "0 s", agree with the script's counters, which start at zero.
    Object& script = g.createObject("Sandbox");
    SandboxScript& s = script.add<SandboxScript>();
    s.countText = &count;
    s.clockText = &clockT;
    s.pingText = &ping;

    Button& b = ui::button(canvas, "CountButton", RectLayout::at({0, 0}, {260, 200}, {360, 140}), "Count");
    b.onClick.push_back(bind(s, "Count"));
    Image& barBack = ui::image(canvas, "progressBack", RectLayout::at({0.5f, 0}, {0, 120}, {1200, 60}),
                               Color::hex(0x222222, 0.8f));
    Image& bar = ui::image(barBack.object(), "progressBar", RectLayout::stretch(), Color::hex(0x39c15b));
    // Starts empty, since the tween's first value is 0.
    bar.fillAmount = 0;
    s.progressBar = &bar;
    // The starting values of slider, toggle and dropdown (1, on, 5) repeat the defaults of the
    // script's speed, music and quality fields. Change them together, or screen and script
    // disagree until the player touches the control.
    Slider& sl = ui::slider(canvas, "speedSlider", RectLayout::at({1, 0}, {-300, 420}, {480, 60}), 0, 2, 1);
    sl.onValueChanged.push_back(bindValue(s, "SetSpeed"));
    Toggle& t =
        ui::toggle(canvas, "musicToggle", RectLayout::at({1, 0}, {-300, 320}, {480, 80}), "Music", true);
    t.onValueChanged.push_back(bindValue(s, "SetMusic"));
    Dropdown& d = ui::dropdown(canvas, "qualityDropdown", RectLayout::at({1, 0}, {-300, 220}, {480, 80}),
                               {"0", "1", "2", "3", "4", "5"}, 5);
    d.onValueChanged.push_back(bindValue(s, "SetQuality"));
    InputField& f =
        ui::inputField(canvas, "nameField", RectLayout::at({1, 0}, {-300, 120}, {480, 80}), "", "Name");
    // Bound to the end of editing, so the script gets the finished name and not each keystroke.
    f.onEndEdit.push_back(bindValue(s, "SetName"));
}

}  // namespace gb
