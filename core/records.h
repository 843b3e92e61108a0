// core/records.h — each campaign level's best run, as the save file's records table keeps it.
//
// A run counts once it reaches the "complete" volume: its time runs from the end of the count-in, in whole
// milliseconds of game time (a pause stops it; the time spent crashed and on the fail panel before a
// revive is part of it). The record is the fastest such run with the vehicle that drove it; a run as fast
// as the record leaves the record as it is. The run controller offers the run in the frame that pays the
// level's reward, so the save file keeps both or neither.
#pragma once

#include <optional>

namespace gb {

class ProgressStore;
struct LevelRecord;

namespace records {

// Game time in seconds as whole milliseconds (rounded, 0 at least, held inside the int range).
int millisOf(double seconds);

// The level's best run, or nothing before the first completion.
std::optional<LevelRecord> best(const ProgressStore& store, int level);

// A completed run of `level` in `millis` with `vehicle`; true when it is the level's new record (also the
// first completion). The stars stored with the record are kept.
bool offerRun(ProgressStore& store, int level, int millis, int vehicle);

}  // namespace records
}  // namespace gb
