/*
 * Small builders for the objects that several scenes share: cameras, lamps, effects, sounds and
 * the grass material. Each object builder creates a fresh object, adds its components and fills in
 * their settings; most then return the object so the scene can adjust it further.
 */
#include "scenes/scene_common.h"

#include "ads/ad_managers.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/effects.h"
#include "platform/scene/material.h"

namespace gb {

void addAdManagers(Game& game) {
    createAdManagers(game);
}

// `target` must differ from `position`: their difference is the viewing direction, and a zero
// vector has none.
Object& addCamera(Game& game, Vec3 position, Vec3 target, Color background) {
    Object& cam = game.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.setPose(position, Quat::lookRotation(target - position));
    Camera& c = cam.add<Camera>();
    c.background = background;
    c.fieldOfView = 40;
    return cam;
}

void addLamp(Game& game, std::string name, Vec3 at, float intensity) {
    Object& lamp = game.createObject(std::move(name));
    lamp.setLocalPosition(at);
    Light& l = lamp.add<Light>();
    l.kind = LightKind::Point;
    l.intensity = intensity;
    l.range = 30;
}

// playOnAwake is not set here, unlike in addBlastEffect, because starting the burst is left to the
// caller.
Object& addPointEffect(Game& game) {
    Object& o = game.createObject("PointEffect");
    ParticleEffect& pe = o.add<ParticleEffect>();
    pe.kind = ParticleKind::CheckpointBurst;
    pe.color = Color::hex(0x36c26b);
    pe.loop = false;
    pe.duration = 1.0f;
    return o;
}

Object& addBlastEffect(Game& game) {
    Object& o = game.createObject("blastEffect");
    ParticleEffect& be = o.add<ParticleEffect>();
    be.kind = ParticleKind::Explosion;
    be.color = Color::hex(0xff8a2b);
    be.loop = false;
    be.duration = 1.2f;
    be.playOnAwake = true;
    AudioSource& boom = o.add<AudioSource>();
    boom.clip = "explosion";
    boom.playOnAwake = true;
    // Switched off before the scene gets it; left active, the playOnAwake settings above would set
    // off burst and boom at the start.
    o.setActive(false);
    return o;
}

// `music` decides both looping and channel, so a looping effect has to be set up on the returned
// object's AudioSource.
Object& addSound(Game& game, const char* name, const char* clip, bool music, bool playOnAwake) {
    Object& o = game.createObject(name);
    AudioSource& a = o.add<AudioSource>();
    a.clip = clip;
    a.loop = music;
    a.playOnAwake = playOnAwake;
    a.channel = music ? AudioChannel::Music : AudioChannel::Effects;
    return o;
}

// Sets a position but no rotation; aiming the camera is up to the caller.
Object& addDrivingCamera(Game& game, const char* name, Vec3 at, bool colourCurves) {
    Object& o = game.createObject(name);
    o.setTag("MainCamera");
    o.setPosition(at);
    Camera& c = o.add<Camera>();
    c.fieldOfView = 60;
    c.farClip = 2000;
    if (colourCurves) c.effects = {"ColorCurves"};
    return o;
}

// Makes a new material on each call, so surfaces meant to share one must be given the same
// pointer.
std::shared_ptr<Material> grassMaterial() {
    auto grass = Material::make(Color::hex(0x5f8a47), TextureKind::Checker);
    grass->color2 = Color::hex(0x557d3f);
    grass->tiling = 0.02f;
    return grass;
}

}  // namespace gb
