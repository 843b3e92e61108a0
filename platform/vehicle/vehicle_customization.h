// platform/vehicle/vehicle_customization.h — the tuning operations a customizer panel calls.
//
// Every operation takes the vehicle to change (the panel passes the active player vehicle); a null vehicle
// is refused with one log line naming the operation, and nothing changes. Values outside what a car can
// run with are brought into range (listed per operation); a panel's own clamps come first.
// Changes take effect at the vehicle's next physics step.
#pragma once

#include "platform/engine/game.h"
#include "platform/engine/math.h"

namespace gb {

class VehicleController;
struct VehicleDefinition;

class VehicleCustomization {
public:
    explicit VehicleCustomization(Game& game) : game_(game) {}
    static VehicleCustomization& of(Game& game) { return game.service<VehicleCustomization>(); }

    void SetFrontCambers(VehicleController* v, float degrees);  // −30 … 30
    void SetRearCambers(VehicleController* v, float degrees);   // −30 … 30
    void SetPreviewSmoke(VehicleController* v, bool on);        // tyre smoke shown in customization mode
    void SetPreviewExhaustFlame(VehicleController* v, bool on);
    void SetSmokeColor(VehicleController* v, Color c);
    void SetHeadlightsColor(VehicleController* v, Color c);
    void ChangeWheels(VehicleController* v, int wheelModelIndex);  // entry of the catalog's wheel models
    void SetFrontSuspensionsTargetPos(VehicleController* v, float share);  // 0 … 0.9
    void SetRearSuspensionsTargetPos(VehicleController* v, float share);
    void SetAllSuspensionsTargetPos(VehicleController* v, float share);
    void SetFrontSuspensionsDistances(VehicleController* v, float metres);  // 0.05 … 1
    void SetRearSuspensionsDistances(VehicleController* v, float metres);
    void SetGearShiftingThreshold(VehicleController* v, float share);  // 0.5 … 0.95
    void SetClutchThreshold(VehicleController* v, float share);        // 0.1 … 0.9
    void SetDrivetrainMode(VehicleController* v, int driveType);  // 0 front, 1 rear, 2 all; others refused
    void SetSteeringSensitivity(VehicleController* v, bool on);
    void SetCounterSteering(VehicleController* v, bool on);
    void SetNOS(VehicleController* v, bool on);
    void SetTurbo(VehicleController* v, bool on);
    void SetUseExhaustFlame(VehicleController* v, bool on);
    void SetRevLimiter(VehicleController* v, bool on);
    void SetClutchMargin(VehicleController* v, bool on);
    void SetFrontSuspensionsSpringForce(VehicleController* v, float newtonsPerMetre);  // ≥ 1000
    void SetRearSuspensionsSpringForce(VehicleController* v, float newtonsPerMetre);
    void SetFrontSuspensionsSpringDamper(VehicleController* v, float newtonSecondsPerMetre);  // ≥ 0
    void SetRearSuspensionsSpringDamper(VehicleController* v, float newtonSecondsPerMetre);
    void SetMaximumSpeed(VehicleController* v, float kmh);            // 10 … 600
    void SetMaximumTorque(VehicleController* v, float newtonMetres);  // 10 … 10000
    void SetMaximumBrake(VehicleController* v, float newtonMetres);   // 0 … 20000
    void Repair(VehicleController* v);
    void SetESP(VehicleController* v, bool on);
    void SetABS(VehicleController* v, bool on);
    void SetTCS(VehicleController* v, bool on);
    void SetSH(VehicleController* v, bool on);                 // steering helper
    void SetSHStrength(VehicleController* v, float strength);  // 0 … 1
    void SetTransmission(bool automatic);                      // package-wide, no vehicle
    void SetCustomizationMode(VehicleController* v, bool on);
    void SaveStats(VehicleController* v);
    void LoadStats(VehicleController* v);
    void ResetStats(VehicleController* v, const VehicleDefinition* to);  // a null definition is refused too

private:
    bool refuse(const VehicleController* v, const char* op);
    Game& game_;
};

}  // namespace gb
