/*
 * Refreshes the driving read-outs each frame from the run's state, the driven vehicle, the nitro
 * flag and the store. Once the levels handler has a layout, its checkpoints and its path are
 * gathered a single time; the path becomes world points with running distances, against which the
 * vehicle's position is measured. The run clock advances only while the controls show and the run
 * is not complete.
 */
#include "campaign/level_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/game_play_script.h"
#include "campaign/level_path.h"
#include "campaign/levels_handler_script.h"
#include "campaign/scene_refs.h"
#include "core/driven_vehicle.h"
#include "core/vehicle_manager.h"
#include "extras/vehicle_nitro.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/progress_store.h"
#include "platform/vehicle/vehicle_controller.h"

namespace gb {

namespace {
// Walks the whole subtree, the root included, without asking whether an object is active, so
// checkpoints already switched off still count towards the total.
void collectCheckpoints(Object& o, std::vector<ObjectRef>& out) {
    if (o.compareTag("checkpoint")) out.push_back(o.ref());
    for (Object* ch : o.children()) collectCheckpoints(*ch, out);
}
void fill(const Handle<Image>& bar, float f) {
    if (Image* im = bar.get()) im->fillAmount = std::clamp(f, 0.f, 1.f);
}
}  // namespace

void LevelHud::describe(ClassInfo& c) {
    c.reading<LevelHud>("runSeconds", [](const LevelHud& h) { return Value::of(h.runSeconds_); });
    c.reading<LevelHud>("checkpointsPassed",
                        [](const LevelHud& h) { return Value::of(h.checkpointsPassed()); });
    c.reading<LevelHud>("checkpointsTotal",
                        [](const LevelHud& h) { return Value::of(h.checkpointsTotal()); });
    c.reading<LevelHud>("progress", [](const LevelHud& h) { return Value::of(h.progress_); });
}

// Works in whole tenths, cut off rather than rounded: 92.47 s gives 924 tenths, so 1 minute, 92 %
// 60 = 32 seconds and 4 tenths, "01:32:4".
std::string LevelHud::formatTime(double seconds) {
    const long tenths = seconds > 0 ? static_cast<long>(seconds * 10) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buf;
}

// A checkpoint counts as passed when its own switch is off; activeSelf ignores parents, so hiding
// the whole layout would not count them all.
int LevelHud::checkpointsPassed() const {
    int n = 0;
    for (const ObjectRef& r : checkpoints_)
        if (const Object* o = r.get(); o && !o->activeSelf()) ++n;
    return n;
}

void LevelHud::findLevel() {
    LevelsHandlerScript* handler = game().findObjectOfType<LevelsHandlerScript>();
    Object* layout = handler ? handler->layout() : nullptr;
    if (!layout) return;  // laid out at the handler's start: try again next frame
    // Set before gathering because the lists are appended to, never cleared: a second run would
    // double the checkpoints and the way.
    found_ = true;
    collectCheckpoints(*layout, checkpoints_);
    if (const LevelPath* path = layout->get<LevelPath>()) {
        for (const PathPoint& p : path->worldRobotPath()) way_.push_back(p.position);
        for (const PathPoint& p : path->worldCarPath()) way_.push_back(p.position);
    }
    float d = 0;
    // along_ gets one entry per way_ point, which progressAt relies on when it indexes both. The
    // step from the robot's last point to the car's first is included.
    for (size_t i = 0; i < way_.size(); ++i) {
        if (i > 0) d += (way_[i] - way_[i - 1]).length();
        along_.push_back(d);
    }
}

// Projects p onto each segment and keeps the nearest. With points at z = 0, 100 and 300, a vehicle
// at z = 150 is a quarter along the second segment: 100 + 200 * 0.25 = 150, so 0.5. Fewer than two
// points, or no length, reads 0.
float LevelHud::progressAt(Vec3 p) const {
    if (way_.size() < 2 || along_.back() <= 0) return 0;
    float best = 1e30f, at = 0;
    for (size_t i = 1; i < way_.size(); ++i) {
        const Vec3 a = way_[i - 1], ab = way_[i] - a;
        const float len2 = dot(ab, ab);
        // Two points in the same place give a segment of no length; t stays 0 to avoid dividing by
        // zero.
        const float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        const Vec3 off = a + ab * t - p;
        const float d2 = dot(off, off);
        if (d2 < best) best = d2, at = along_[i - 1] + (along_[i] - along_[i - 1]) * t;
    }
    return at / along_.back();
}

void LevelHud::Update() {
    Game& g = game();
    const float dt = g.time().deltaTime;
    if (!found_) findLevel();
    const GamePlayScript* gp = g.shared<GamePlayShared>().inst.get();
    const Object* controls = gp ? gp->Controls.get() : nullptr;
    const bool controlsOn = controls && controls->activeInHierarchy();
    if (controlsOn) counting_ = true;
    const bool complete = gp && gp->result().outcome == RunResult::Outcome::Complete;
    // Comes before the clock is advanced, so the completing frame adds nothing and the panel shows
    // the same time as the running label.
    if (complete && !done_) {
        done_ = true;
        campaign::setText(completeTime, formatTime(runSeconds_));
    }
    if (counting_ && !done_ && controlsOn) runSeconds_ += dt;

    if (gp) campaign::setText(levelLabel, "LEVEL " + std::to_string(gp->runLevel()));
    campaign::setText(timeLabel, formatTime(runSeconds_));
    campaign::setText(checkpointsLabel, "CHECKPOINTS " + std::to_string(checkpointsPassed()) + " / " +
                                            std::to_string(checkpointsTotal()));
    campaign::setText(cashLabel, std::to_string(g.store().getInt("GameScore")));

    // Without a driven vehicle the speed falls to 0 and the gear to "-", while progress_ keeps its
    // last value.
    float kmh = 0;
    std::string gear = "-";
    if (Object* v = drivenVehicle(g)) {
        progress_ = progressAt(v->position());
        if (const VehicleController* vc = v->get<VehicleController>()) {
            kmh = vc->speed;
            gear = vc->currentGear < 0 ? "R" : std::to_string(vc->currentGear);
        } else if (const RigidBody* body = v->get<RigidBody>()) {
            kmh = body->velocity().length() * 3.6f;
        }
    }
    campaign::setText(speedLabel, std::to_string(static_cast<int>(kmh)));
    campaign::setText(gearLabel, gear);
    fill(speedBar, kmh / std::max(topSpeed, 1.f));
    fill(progressBar, progress_);

    const bool boosting = g.shared<VehicleNitroShared>().IsNitro;
    // The floor of 0.01 keeps a zero rise or fall time from dividing by zero. At the default rise
    // of 1.5 s, a 0.03 s frame adds 0.02.
    nitro_ += boosting ? dt / std::max(nitroRise, 0.01f) : -dt / std::max(nitroFall, 0.01f);
    nitro_ = std::clamp(nitro_, 0.f, 1.f);
    fill(nitroBar, nitro_);
}

}  // namespace gb
