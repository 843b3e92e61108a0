/*
 * Builds a fixed scene in code and registers it by name. addFixtureScene hands build to the scene
 * registry, and loading kFixtureScene then fills the Game with a camera, shapes in several
 * materials, smoke and a canvas. The label, the button and the red box take their places and
 * colour from the header's constants, so a test can look for them by the same values.
 */
#include "fixture_scene.h"

#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/mesh.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace gb::testing {

namespace {

// The size goes into the renderer, leaving the object's scale alone, and pos is relative to
// parent, or to the world without one. Heights passed below are mostly half the shape's height,
// which rests it on the ground at y = 0.
MeshRenderer& mesh(Game& g, const char* name, Primitive p, Vec3 size, Vec3 pos, std::shared_ptr<Material> m,
                   Object* parent = nullptr) {
    Object& o = g.createObject(name, parent);
    o.setLocalPosition(pos);
    auto& r = o.add<MeshRenderer>();
    r.shape = p;
    r.size = size;
    r.setSharedMaterial(std::move(m));
    return r;
}

// Anchored at the canvas's lower left corner, so x and y count right and up from there.
RectLayout at(Rect r) {
    return RectLayout::at({0, 0}, {r.x, r.y}, {r.w, r.h});
}

void build(Game& g) {
    Object& camObj = g.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.setPosition({0, 4, -12});
    // Tilted 12 degrees down, the line of sight falls about 2.6 over the 12 units to the red box.
    // From a height of 4 it arrives near y = 1.4, inside the box's span of 0 to 2.
    camObj.setEulerAngles({12, 0, 0});
    camObj.add<Camera>();

    auto ground = Material::make(Color::hex(0x4d8a3a), TextureKind::Grid);
    ground->color2 = Color::hex(0x3d6f2e);
    ground->tiling = 0.25f;
    mesh(g, "Ground", Primitive::Plane, {400, 1, 400}, {0, 0, 0}, ground);
    auto road = Material::make(Color::hex(0x3a3a3e), TextureKind::Asphalt);
    road->color2 = Color::hex(0x2a2a2c);
    mesh(g, "Road", Primitive::Box, {8, 0.1f, 200}, {0, 0.05f, 60}, road);

    auto red = Material::make(kBoxColor);
    // Its own glow, 0.54 of red against 0.06 of green and blue, keeps the box recognisably red
    // where little light falls.
    red->emission = Color{kBoxColor.r * 0.6f, kBoxColor.g * 0.6f, kBoxColor.b * 0.6f, 1};
    mesh(g, "RedBox", Primitive::Box, {2, 2, 2}, {0, 1, 0}, red);

    auto ramp = Material::make(Color::hex(0xf0c020), TextureKind::Stripes);
    ramp->color2 = Color::hex(0x202020);
    ramp->tiling = 1;
    mesh(g, "Ramp", Primitive::Wedge, {4, 2, 6}, {-7, 1, 8}, ramp);
    mesh(g, "Pillar", Primitive::Cylinder, {1.2f, 5, 1}, {7, 2.5f, 10},
         Material::make(Color::hex(0xd0d0d0), TextureKind::Checker));
    mesh(g, "Ball", Primitive::Sphere, {2, 2, 2}, {4, 1, 4}, Material::make(Color::hex(0x3070e0)));
    mesh(g, "Robot", Primitive::Capsule, {1, 3, 1}, {-4, 1.5f, 3}, Material::make(Color::hex(0x9050c0)));
    auto water = Material::make(Color::hex(0x1d5fa0), TextureKind::Water);
    water->color2 = Color::hex(0x4fa0e0);
    // Raised by 0.02 so that it does not share a plane with the ground and flicker against it.
    mesh(g, "Water", Primitive::Plane, {40, 1, 30}, {-30, 0.02f, 40}, water);
    for (int i = 0; i < 6; ++i)
        mesh(g, "Crate", Primitive::Box, {1.5f, 1.5f, 1.5f}, {10.f - i * 4.f, 0.75f, 30.f + i * 6.f},
             Material::make(Color::hex(0xa0703a), TextureKind::Noise));

    Object& smoke = g.createObject("Smoke");
    smoke.setPosition({3, 0.3f, 1});
    auto& fx = smoke.add<ParticleEffect>();
    fx.kind = ParticleKind::TyreSmoke;
    fx.playOnAwake = true;

    Object& canvas = g.createObject("Canvas");
    canvas.add<Canvas>();
    Object& label = g.createObject("Label", &canvas);
    auto& t = label.add<Text>();
    t.rect = at(kLabelRect);
    t.text = "GEARBOLT 1500";
    t.fontSize = 96;
    t.bold = true;
    Object& button = g.createObject("NextButton", &canvas);
    auto& b = button.add<Button>();
    b.rect = at(kButtonRect);
    b.sprite = "next";
    Object& bar = g.createObject("Progress", &canvas);
    auto& back = bar.add<Image>();
    back.rect = RectLayout::at({0, 0}, {80, 120}, {900, 50});
    back.color = Color{0, 0, 0, 0.5f};
    Object& fill = g.createObject("Fill", &bar);
    auto& fi = fill.add<Image>();
    fi.rect = RectLayout::stretch();
    fi.color = Color::hex(0x2fbf4a);
    fi.fillAmount = 0.6f;
}

}  // namespace

void addFixtureScene() {
    SceneRegistry::add(kFixtureScene, build);
}
}  // namespace gb::testing
