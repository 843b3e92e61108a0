/*
 * Turns the state of the car's wheels and controller into particle effects. addVehicleEffects
 * builds the effects under the car and stores handles to them; Update then compares each wheel's
 * slip with the smoke thresholds and reads the controller's flame flag, starting or stopping
 * effects to match. Sparks take another path: OnCollisionEnter fires them directly, and they end
 * by themselves. Handles are resolved at each use and skipped when empty, so a missing wheel or
 * effect silences only its own part.
 */
#include "platform/vehicle/vehicle_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace gb {

namespace {
constexpr float kSmokeKeepShare = 0.8f;  // a smoking wheel stops below this share of the threshold
constexpr float kSmokeMaxScale = 3;      // the rate grows with the slip up to this many times
constexpr float kSideSmokeMinSpeed = 5;  // km/h below which sideways slip alone does not smoke
constexpr float kFlameLifetime = 0.5f;   // s: short, so that flames stay short at speed
constexpr Color kFlameColor{1, 0.55f, 0.2f, 1};

// Acts only on a change, so an effect already in the wanted state is not restarted every frame.
void playWhile(ParticleEffect& fx, bool on) {
    if (on && !fx.isPlaying())
        fx.play();
    else if (!on && fx.isPlaying())
        fx.stop();
}

// How far the piece reaches back from its centre along the car's −Z (its rotated half-extents).
float rearReach(const ModelPrimitive& p) {
    const Quat q = Quat::euler(p.rotation);
    const Vec3 h = p.size * 0.5f;
    // The three rotated half-axes' shares along Z add up to the turned box's half depth. Example:
    // a 0.1 × 0.1 × 0.4 pipe reaches 0.2 back when straight, and 0.05 when turned 90° about the
    // vertical.
    return std::fabs((q * Vec3{h.x, 0, 0}).z) + std::fabs((q * Vec3{0, h.y, 0}).z) +
           std::fabs((q * Vec3{0, 0, h.z}).z);
}
}  // namespace

void VehicleEffects::describe(ClassInfo& c) {
    c.field("smokeRate", &VehicleEffects::smokeRate);
    c.field("flameRate", &VehicleEffects::flameRate);
    c.field("boost", &VehicleEffects::boost);
    c.reading<VehicleEffects>("smokingWheels",
                              [](const VehicleEffects& e) { return Value::of(e.smokingWheels()); });
    c.reading<VehicleEffects>("flameOn", [](const VehicleEffects& e) { return Value::of(e.flameOn()); });
}

// Without a controller the handle stays empty and Update returns at once, so this message is the
// only sign of it.
void VehicleEffects::Awake() {
    vehicle_ = get<VehicleController>();
    if (!vehicle_.get())
        game().log().f("VehicleEffects on %s: no VehicleController on the same object; nothing shows",
                       object().name().c_str());
}

// Without this a copied car would move and play the effects of the car it was copied from.
void VehicleEffects::remapRefs(const CloneMap& map) {
    for (WheelSmoke& s : smoke) {
        s.wheel = map.map(s.wheel);
        s.effect = map.map(s.effect);
    }
    for (Handle<ParticleEffect>& f : flames) f = map.map(f);
    sparks = map.map(sparks);
}

void VehicleEffects::Update() {
    VehicleController* v = vehicle_.get();
    if (!v) return;
    const bool preview = v->customizationMode && v->previewSmoke;
    for (WheelSmoke& s : smoke) {
        ParticleEffect* fx = s.effect.get();
        if (!fx) continue;
        const VehicleWheel* w = s.wheel.get();
        // Stays 0 for a wheel in the air or not ready, which ends its smoke unless the preview is
        // on.
        float slip = 0;  // in thresholds: 1 is where smoke starts
        if (w && w->ready()) {
            const WheelContact& ct = w->contact;
            if (ct.grounded) {
                const float side = v->speed > kSideSmokeMinSpeed
                                       ? std::fabs(ct.sidewaysSlip) / VehicleController::kSmokeSlipSideways
                                       : 0.f;
                slip = std::max(side, std::fabs(ct.forwardSlip) / VehicleController::kSmokeSlipForwards);
            }
            // The contact patch, in the car's frame (the "Effects" object sits on the car's origin).
            const Vec3 patch = w->restLocal() + Vec3{0, w->compression - w->radius, 0};
            if (fx->object().localPosition() != patch) fx->object().setLocalPosition(patch);
        }
        // Example: a slip of 0.9 thresholds keeps a smoking wheel smoking but does not start a
        // quiet one.
        const bool on = preview || slip > (fx->isPlaying() ? kSmokeKeepShare : 1.f);
        fx->color = v->smokeColor;
        // The lower bound of 1 gives the preview on a standing car the full base rate. At
        // smokeRate 40, a slip of 2 gives 80 and a slip of 5 is held to 120.
        fx->rate = smokeRate * std::clamp(slip, 1.f, kSmokeMaxScale);
        playWhile(*fx, on);
    }
    const bool flame = v->exhaustFlameActive || boost;
    for (Handle<ParticleEffect>& h : flames)
        if (ParticleEffect* fx = h.get()) playWhile(*fx, flame);
}

// Sparks need no stop here, as their effect does not loop.
void VehicleEffects::OnDisable() {
    for (WheelSmoke& s : smoke)
        if (ParticleEffect* fx = s.effect.get()) fx->stop();
    for (Handle<ParticleEffect>& h : flames)
        if (ParticleEffect* fx = h.get()) fx->stop();
}

void VehicleEffects::OnCollisionEnter(const Contact& c) {
    ParticleEffect* fx = sparks.get();
    const RigidBody* rb = get<RigidBody>();
    // Impulse over mass is the change of speed: 9000 on a 1200 kg car is 7.5 m/s and sparks at the
    // default threshold of 6, while 6000 gives 5 and does not. The mass test comes first to keep
    // the division valid.
    if (!fx || !rb || !(rb->mass > 0) || c.impulse / rb->mass <= sparksAtDeltaV) return;
    fx->object().setPosition(c.point);
    fx->play();  // a new burst even while the last one still plays
}

int VehicleEffects::smokingWheels() const {
    int n = 0;
    for (const WheelSmoke& s : smoke)
        if (const ParticleEffect* fx = s.effect.get()) n += fx->isPlaying();
    return n;
}

bool VehicleEffects::flameOn() const {
    for (const Handle<ParticleEffect>& h : flames)
        if (const ParticleEffect* fx = h.get(); fx && fx->isPlaying()) return true;
    return false;
}

// Sizes and flameRate are copied into the effects here and Update does not pass them on again,
// unlike the smoke's rate and colour.
VehicleEffects& addVehicleEffects(Game& game, Object& car, const VehicleDefinition& d,
                                  const std::vector<Vec3>* exhausts) {
    Object& root = game.createObject("Effects", &car);
    auto& fxs = car.add<VehicleEffects>();

    std::vector<VehicleWheel*> wheels;
    car.getAllInChildren<VehicleWheel>(wheels, true);
    for (VehicleWheel* w : wheels) {
        // "WheelFL" smokes from "SmokeFL".
        const std::string& wheelName = w->object().name();
        // A name without the "Wheel" prefix is used whole, so "RearLeft" gets "SmokeRearLeft".
        const std::string place = wheelName.rfind("Wheel", 0) == 0 ? wheelName.substr(5) : wheelName;
        Object& o = game.createObject("Smoke" + place, &root);
        o.setLocalPosition(car.inverseTransformPoint(w->object().position()) - Vec3{0, w->radius, 0});
        auto& fx = o.add<ParticleEffect>();
        fx.kind = ParticleKind::TyreSmoke;
        fx.color = d.smokeColor;
        fx.rate = fxs.smokeRate;
        fx.size = fxs.smokeSize;
        fxs.smoke.push_back({Handle<VehicleWheel>(w), Handle<ParticleEffect>(&fx)});
    }

    const Quat backwards = Quat::angleAxis(180, Vec3::up());  // a flame blows along its +Z
    auto addFlame = [&](Vec3 at) {
        Object& o = game.createObject("Flame", &root);
        o.setLocalPosition(at);
        o.setLocalRotation(backwards);
        auto& fx = o.add<ParticleEffect>();
        fx.kind = ParticleKind::ExhaustFlame;
        fx.color = kFlameColor;
        fx.rate = fxs.flameRate;
        fx.size = fxs.flameSize;
        fx.lifetime = kFlameLifetime;
        fxs.flames.push_back(Handle<ParticleEffect>(&fx));
    };
    // A given list replaces the "exhaust" pieces even when it is empty; the fallback flame below
    // then applies.
    if (exhausts)
        for (Vec3 at : *exhausts) addFlame(at);
    else
        for (const ModelPrimitive& p : d.parts)
            if (p.role == "exhaust") addFlame(p.position - Vec3{0, 0, rearReach(p)});
    // Example: a collider 1.4 high and 4.2 long puts the flame 0.42 below its centre and 2.1
    // behind it.
    if (fxs.flames.empty())
        addFlame(d.colliderCenter + Vec3{0, -0.3f * d.colliderSize.y, -0.5f * d.colliderSize.z});

    Object& sparks = game.createObject("Sparks", &root);
    auto& sp = sparks.add<ParticleEffect>();
    sp.kind = ParticleKind::Sparks;
    sp.rate = 60;
    sp.size = 0.5f;
    sp.lifetime = 0.8f;
    // At 60 per second this makes a burst of about 9 sparks.
    sp.duration = 0.15f;
    sp.loop = false;
    fxs.sparks = Handle<ParticleEffect>(&sp);
    return fxs;
}

}  // namespace gb
