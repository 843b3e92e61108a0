// Tuning values in the progress store, and a definition's numbers onto a controller.
//
// Keys: "Tune.<vehicleId>.<name>", one integer each: reals are stored × 1000 and rounded, switches as 0 / 1,
// colours as their 8-bit channels packed 0xRRGGBBAA (read back as the same bits). "Tune.<vehicleId>.saved"
// is 1 once a set was saved; loading without it changes nothing.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/game.h"
#include "platform/engine/object.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definition.h"

namespace gb {

namespace {

int packColor(Color c) {
    // Clamping keeps a channel from spilling into its neighbour: 0.5 becomes 128, and 1.7 becomes
    // 255. The value is unsigned so that the shift by 24 can fill the top bit.
    auto ch = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const uint32_t u = (ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | ch(c.a);
    int i;
    // The store takes signed integers, so the bits are copied unchanged. Opaque white, 0xFFFFFFFF,
    // is stored as −1.
    std::memcpy(&i, &u, sizeof i);
    return i;
}

Color unpackColor(int i) {
    // Back to unsigned before shifting, so that a negative integer does not drag its sign into the
    // red channel. A channel returns to within half a step of 1/255: 0.5 comes back as 128 / 255,
    // about 0.502.
    uint32_t u;
    std::memcpy(&u, &i, sizeof u);
    return {((u >> 24) & 255) / 255.f, ((u >> 16) & 255) / 255.f, ((u >> 8) & 255) / 255.f,
            (u & 255) / 255.f};
}

// One pass over every tuning value: `io` saves or loads each in turn.
template <class IO>
void eachValue(VehicleController& v, IO&& io) {
    // Saving and loading share this list, so the two cannot drift apart. The names are part of the
    // stored keys: a renamed one no longer finds the value saved under the old name.
    io.real("maxSpeed", v.maxSpeed);
    io.real("maxEngineTorque", v.maxEngineTorque);
    io.real("brakeTorque", v.brakeTorque);
    io.integer("driveType", v.driveType);
    io.real("gearShiftingThreshold", v.gearShiftingThreshold);
    io.real("clutchThreshold", v.clutchThreshold);
    io.flag("clutchMargin", v.clutchMargin);
    io.flag("revLimiter", v.revLimiter);
    io.flag("turbo", v.turbo);
    io.flag("nos", v.nos);
    io.flag("useExhaustFlame", v.useExhaustFlame);
    io.flag("steeringSensitivity", v.steeringSensitivity);
    io.flag("counterSteering", v.counterSteering);
    io.flag("ABS", v.ABS);
    io.flag("ESP", v.ESP);
    io.flag("TCS", v.TCS);
    io.flag("steeringHelper", v.steeringHelper);
    io.real("steeringHelperStrength", v.steeringHelperStrength);
    io.color("smokeColor", v.smokeColor);
    io.color("headlightColor", v.headlightColor);
    io.integer("wheelModel", v.wheelModel);
    // One wheel of each axle stands for the whole axle, so the store holds one set of suspension
    // values per axle and not one per wheel.
    VehicleWheel* fl = v.wheel(true, false);
    VehicleWheel* rl = v.wheel(false, false);
    for (int a = 0; a < 2; ++a) {
        VehicleWheel* ref = a == 0 ? fl : rl;
        // An axle without its reference wheel is neither saved nor loaded.
        if (!ref) continue;
        const std::string p = a == 0 ? "front." : "rear.";
        // A working copy that starts with the wheel's present values, so a key absent from the
        // store leaves that value as it is. The order of the values must match the members of
        // AxleDefinition.
        AxleDefinition axle{ref->suspensionDistance, ref->spring, ref->damper, ref->targetPosition,
                            ref->camber};
        io.real(p + "camber", axle.camber);
        io.real(p + "suspensionDistance", axle.suspensionDistance);
        io.real(p + "targetPosition", axle.targetPosition);
        io.real(p + "spring", axle.spring);
        io.real(p + "damper", axle.damper);
        std::vector<VehicleWheel*> all;
        v.object().getAllInChildren<VehicleWheel>(all, true);
        // The copy goes to every wheel of the axle. This happens on saving as well, so a save also
        // gives the axle's other wheels the reference wheel's values.
        for (VehicleWheel* w : all)
            if (w->isFront() == (a == 0)) {
                w->camber = axle.camber;
                w->suspensionDistance = axle.suspensionDistance;
                w->targetPosition = axle.targetPosition;
                w->spring = axle.spring;
                w->damper = axle.damper;
            }
    }
}

// The values are only read here; they are taken by non-const reference so that the calls in
// eachValue fit both this type and Loader.
struct Saver {
    ProgressStore& store;
    std::string prefix;
    void real(const std::string& k, float& v) {
        // Keeps three decimals: 0.35 is stored as 350. The product must fit an int, which limits a
        // real to about ±2.1 million.
        store.setInt(prefix + k, int(std::lround(double(v) * 1000)));
    }
    void integer(const std::string& k, int& v) { store.setInt(prefix + k, v); }
    void flag(const std::string& k, bool& v) { store.setInt(prefix + k, v ? 1 : 0); }
    void color(const std::string& k, Color& v) { store.setInt(prefix + k, packColor(v)); }
};

// A key that is not in the store leaves its value untouched, so a set saved before a value was
// added to the list still loads.
struct Loader {
    ProgressStore& store;
    std::string prefix;
    void real(const std::string& k, float& v) {
        if (store.hasKey(prefix + k)) v = float(store.getInt(prefix + k) / 1000.0);
    }
    // The present value is its own fallback, which does the work of the hasKey test in the other
    // methods.
    void integer(const std::string& k, int& v) { v = store.getInt(prefix + k, v); }
    void flag(const std::string& k, bool& v) {
        if (store.hasKey(prefix + k)) v = store.getInt(prefix + k) != 0;
    }
    void color(const std::string& k, Color& v) {
        if (store.hasKey(prefix + k)) v = unpackColor(store.getInt(prefix + k));
    }
};

// The id is part of each key, so vehicleId must be set before saving or loading; applyDefinition
// sets it.
std::string prefixOf(const VehicleController& v) {
    return "Tune." + v.vehicleId + ".";
}

}  // namespace

void VehicleController::saveTuning() {
    ProgressStore& store = game().store();
    eachValue(*this, Saver{store, prefixOf(*this)});
    // The marker is written last, after the values it vouches for.
    store.setInt(prefixOf(*this) + "saved", 1);
}

bool VehicleController::loadTuning() {
    ProgressStore& store = game().store();
    if (store.getInt(prefixOf(*this) + "saved", 0) != 1) {
        game().log().f("VehicleController %s: no saved tuning", vehicleId.c_str());
        return false;
    }
    eachValue(*this, Loader{store, prefixOf(*this)});
    // Loading has changed only the number in wheelModel; this call applies it to the car.
    applyWheelModel(*this, wheelModel);
    return true;
}

// Overwrites the live values and leaves the store alone. The wheel model is not among them,
// because the definition names it and the name must first be turned into an index; resetTuning
// does that.
void VehicleController::applyDefinition(const VehicleDefinition& d) {
    vehicleId = d.id;
    maxSpeed = d.maxSpeed;
    maxEngineTorque = d.maxEngineTorque;
    brakeTorque = d.brakeTorque;
    handbrakeTorque = d.handbrakeTorque;
    driveType = d.driveType;
    minEngineRPM = d.minEngineRPM;
    maxEngineRPM = d.maxEngineRPM;
    torqueCurve = d.torqueCurve;
    gearRatios = d.gearRatios;
    reverseRatio = d.reverseRatio;
    finalDrive = d.finalDrive;
    gearShiftingThreshold = d.gearShiftingThreshold;
    clutchThreshold = d.clutchThreshold;
    steerAngle = d.steerAngle;
    highSpeedSteerAngle = d.highSpeedSteerAngle;
    ABS = d.ABS;
    ESP = d.ESP;
    TCS = d.TCS;
    steeringHelper = d.steeringHelper;
    steeringHelperStrength = d.steeringHelperStrength;
    counterSteering = d.counterSteering;
    steeringSensitivity = d.steeringSensitivity;
    turbo = d.turbo;
    nos = d.nos;
    revLimiter = d.revLimiter;
    clutchMargin = d.clutchMargin;
    useExhaustFlame = d.useExhaustFlame;
    smokeColor = d.smokeColor;
    headlightColor = d.headlightColor;
    std::vector<VehicleWheel*> all;
    object().getAllInChildren<VehicleWheel>(all, true);
    for (VehicleWheel* w : all) {
        // Front and rear wheels take their suspension from separate axle entries, so all wheels of
        // one axle end up equal.
        const AxleDefinition& a = w->isFront() ? d.front : d.rear;
        w->suspensionDistance = a.suspensionDistance;
        w->spring = a.spring;
        w->damper = a.damper;
        w->targetPosition = a.targetPosition;
        w->camber = a.camber;
    }
}

// A saved set survives a reset, and loadTuning can still bring it back until saveTuning overwrites
// it.
void VehicleController::resetTuning(const VehicleDefinition& d) {
    applyDefinition(d);
    const int model = VehicleCatalog::of(game()).wheelModelIndex(d.wheelModel);
    // A negative index means the catalog does not know the name, and model 0 is used instead.
    applyWheelModel(*this, model < 0 ? 0 : model);
}

}  // namespace gb
