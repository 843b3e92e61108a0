/*
 * Moves the menu's settings between the controls and the progress store, and decides which owned
 * vehicle stands on show. Start goes from store to controls; the setters go from a control's value
 * to the store, and sound, music and quality also take effect at once. current_ holds the 1-based
 * number of the vehicle on show, and show() is the one place that changes it after construction,
 * so stepping and painting act on the same vehicle.
 */
#include "settings/settings_menu.h"

#include <algorithm>
#include <cmath>

#include "core/progress.h"
#include "core/progress_keys.h"
#include "platform/store/progress_store.h"
#include "settings/stored_settings.h"

namespace gb {

void SettingsMenuScript::describe(ClassInfo& c) {
    c.op("SetSound", &SettingsMenuScript::SetSound);
    c.op("SetMusic", &SettingsMenuScript::SetMusic);
    c.op("SetQuality", &SettingsMenuScript::SetQuality);
    c.op("SetSensitivity", &SettingsMenuScript::SetSensitivity);
    c.op("SetControlMode", &SettingsMenuScript::SetControlMode);
    c.op("NextVehicle", &SettingsMenuScript::NextVehicle);
    c.op("PreviousVehicle", &SettingsMenuScript::PreviousVehicle);
    c.op("SetBodyColor", &SettingsMenuScript::SetBodyColor);
    c.op("SetWheelColor", &SettingsMenuScript::SetWheelColor);
    c.op("PlayClicked", &SettingsMenuScript::PlayClicked);
    c.op("GarageClicked", &SettingsMenuScript::GarageClicked);
    c.reading<SettingsMenuScript>("vehicleOnShow",
                                  [](const SettingsMenuScript& s) { return Value::of(s.vehicleOnShow()); });
}

void SettingsMenuScript::Start() {
    ProgressStore& store = game().store();
    seedMusicDefault(store);
    applyStoredSettings(game());
    // The controls show what is stored (set directly: showing a value is not a change).
    if (Toggle* t = soundToggle.get()) t->isOn = soundOn(store);
    if (Toggle* t = musicToggle.get()) t->isOn = musicOn(store);
    // Read from the game, not the store: applyStoredSettings has already put a stored level in
    // force, and with no stored level this shows the one the engine is using.
    if (Dropdown* d = qualityDropdown.get()) d->value = game().qualityLevel();
    if (Slider* s = sensitivitySlider.get()) s->value = static_cast<float>(steeringSensitivity(store));
    if (Dropdown* d = controlDropdown.get()) d->value = static_cast<int>(controlMode(store));

    const int stored = store.getInt(keys::kCurrentVehicle);
    // The range is tested before ownership, so owned() is asked only about numbers that have a
    // slot in Cars. With 5 cars a stored 7 shows vehicle 1, and so does a stored 3 that is not
    // owned.
    show(stored >= 1 && stored <= static_cast<int>(Cars.size()) && owned(stored) ? stored : 1);
}

void SettingsMenuScript::Update() {
    // Worked out anew on each update, so a change in ownership reaches the arrows without a call
    // to this class. At either end nextOwned gives 0 and the arrow hides.
    if (Object* o = nextVehicle.get()) o->setActive(nextOwned(current_, +1) != 0);
    if (Object* o = prevVehicle.get()) o->setActive(nextOwned(current_, -1) != 0);
}

void SettingsMenuScript::SetSound(bool on) {
    // Stored first, because applyStoredSettings takes the switch from the store, not from this
    // argument.
    game().store().setInt(keys::kSoundActive, on ? 1 : 0);
    applyStoredSettings(game());
}

void SettingsMenuScript::SetMusic(bool on) {
    game().store().setInt(keys::kMusicActive, on ? 1 : 0);
    applyStoredSettings(game());
}

void SettingsMenuScript::SetQuality(int level) {
    const int q = std::clamp(level, 0, 5);
    game().store().setInt(keys::kQualityLevel, q);
    game().setQualityLevel(q);
}

void SettingsMenuScript::SetSensitivity(float percent) {
    // A NaN or infinity becomes the default 100. The wide clamp comes before lround so that the
    // rounded number fits an int; the narrow one then sets the range, so 87.5 is stored as 88 and
    // 30 as 50.
    const float p = std::isfinite(percent) ? percent : float(kDefaultSensitivity);
    const int v = std::clamp(static_cast<int>(std::lround(std::clamp(p, -1e6f, 1e6f))), kMinSensitivity,
                             kMaxSensitivity);
    game().store().setInt(keys::kSteerSensitivity, v);
}

void SettingsMenuScript::SetControlMode(int mode) {
    game().store().setInt(keys::kControlMode, mode == 1 ? 1 : 0);
}

bool SettingsMenuScript::owned(int n) const {
    return progress::vehicleOwned(game().store(), n);
}

int SettingsMenuScript::nextOwned(int from, int step) const {
    // Walks outwards without wrapping round. With vehicles 1, 2 and 5 of 5 owned, from 2 a step of
    // +1 passes 3 and 4 and returns 5; from 5 it returns 0. The step must not be 0, or the loop
    // could run for ever on a vehicle that is not owned.
    for (int n = from + step; n >= 1 && n <= static_cast<int>(Cars.size()); n += step)
        if (owned(n)) return n;
    return 0;
}

void SettingsMenuScript::show(int n) {
    current_ = n;
    // One pass hides the other models and shows vehicle n, skipping empty handles. The stored
    // paint is put on at each showing, so stepping back to a vehicle brings its colours back.
    for (size_t i = 0; i < Cars.size(); ++i)
        if (Object* o = Cars[i].get()) {
            o->setActive(static_cast<int>(i) + 1 == n);
            if (static_cast<int>(i) + 1 == n) applyStoredPaint(*o, n, game().store(), palette);
        }
    if (Text* t = vehicleName.get())
        t->setText(n >= 1 && static_cast<size_t>(n) <= vehicleNames.size() ? vehicleNames[size_t(n - 1)]
                                                                           : "");
    // Also runs for the fallback chosen in Start, which replaces an unusable stored number.
    game().store().setInt(keys::kCurrentVehicle, n);
}

void SettingsMenuScript::NextVehicle() {
    // A result of 0 counts as false, so at the last owned vehicle a click changes nothing.
    if (int n = nextOwned(current_, +1)) show(n);
}

void SettingsMenuScript::PreviousVehicle() {
    if (int n = nextOwned(current_, -1)) show(n);
}

void SettingsMenuScript::SetBodyColor(int index) {
    // Checked before anything is written, so an index outside the palette leaves both the stored
    // colour and the model as they were.
    if (index < 0 || static_cast<size_t>(index) >= palette.body.size()) {
        game().log().f("SettingsMenuScript: no body colour %d", index);
        return;
    }
    game().store().setInt(keys::bodyColor(current_), index);
    // The choice is already stored under the vehicle's own key; the model is repainted only when
    // its slot exists and is filled.
    if (current_ >= 1 && static_cast<size_t>(current_) <= Cars.size())
        if (Object* o = Cars[size_t(current_ - 1)].get()) paintBody(*o, palette.body[size_t(index)]);
}

void SettingsMenuScript::SetWheelColor(int index) {
    if (index < 0 || static_cast<size_t>(index) >= palette.wheels.size()) {
        game().log().f("SettingsMenuScript: no wheel colour %d", index);
        return;
    }
    game().store().setInt(keys::wheelColor(current_), index);
    if (current_ >= 1 && static_cast<size_t>(current_) <= Cars.size())
        if (Object* o = Cars[size_t(current_ - 1)].get()) paintWheels(*o, palette.wheels[size_t(index)]);
}

void SettingsMenuScript::PlayClicked() {
    if (Object* l = loading.get()) l->setActive(true);
}

void SettingsMenuScript::GarageClicked() {
    game().loadScene("VehicleSelection");
}

}  // namespace gb
