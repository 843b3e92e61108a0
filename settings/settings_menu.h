// settings/settings_menu.h — the main menu's settings and paint menu: sound, music, graphics quality,
// steering sensitivity and control mode; the owned vehicle on show with its body and wheel colours; the
// play button and the way back to the garage.
//
// Started: "MusicActive" is written 1 when absent (music is on by default); the controls show the stored
// settings; the vehicle on show is "CurrentVehicle" when it is owned, else vehicle 1, and is written back
// to "CurrentVehicle". Stepping only visits owned vehicles. Keys: settings/stored_settings.h.
// Play: activates `loading`, the menu's loading screen, whose LoadingScript shows an interstitial and
// loads "LevelSelection" behind its progress bar.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/game.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "settings/paint.h"

namespace gb {

class SettingsMenuScript final : public Component {
    GB_COMPONENT(SettingsMenuScript)
    static void describe(ClassInfo& c);

    Handle<Toggle> soundToggle;             // sound effects on / off
    Handle<Toggle> musicToggle;             // music on / off
    Handle<Dropdown> qualityDropdown;       // graphics quality 0 … 5
    Handle<Slider> sensitivitySlider;       // steering sensitivity, percent 50 … 200
    Handle<Dropdown> controlDropdown;       // 0 = steering buttons, 1 = on-screen wheel
    std::vector<ObjectRef> Cars;            // the paint stand's model of vehicle n at index n − 1
    std::vector<std::string> vehicleNames;  // shown in vehicleName, indexed like Cars
    Handle<Text> vehicleName;               // name of the vehicle on show
    ObjectRef nextVehicle, prevVehicle;     // arrows; each shows while an owned vehicle lies that way
    ObjectRef loading;                      // the menu's loading screen (to "LevelSelection")
    PaintPalette palette;                   // the colours SetBodyColor / SetWheelColor pick from

    void Start() override;
    void Update() override;  // the arrows

    void SetSound(bool on);              // "SoundActive" and the effects channel
    void SetMusic(bool on);              // "MusicActive" and the music channel
    void SetQuality(int level);          // "QualityLevel" and the engine's quality level (clamped to 0 … 5)
    void SetSensitivity(float percent);  // "SteerSensitivity" (rounded, clamped to 50 … 200)
    void SetControlMode(int mode);       // "ControlMode" (0 or 1)
    void NextVehicle();                  // the next owned vehicle, written to "CurrentVehicle"
    void PreviousVehicle();
    void SetBodyColor(int index);  // palette index, stored for the vehicle on show
    void SetWheelColor(int index);
    void PlayClicked();    // the loading screen towards "LevelSelection"
    void GarageClicked();  // "VehicleSelection" at once

    int vehicleOnShow() const { return current_; }

private:
    bool owned(int n) const;
    int nextOwned(int from, int step) const;  // 0 when there is none
    void show(int n);
    int current_ = 1;
};

}  // namespace gb
