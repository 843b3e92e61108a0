/*
 * Converts run times to whole milliseconds and keeps the fastest run of each level in the store.
 */
#include "core/records.h"

#include <climits>
#include <cmath>

#include "platform/store/progress_store.h"

namespace gb::records {

int millisOf(double seconds) {
    const double ms = std::round(seconds * 1000.0);
    if (!(ms > 0)) return 0;  // NaN too
    // Compared as a double before the cast, because converting an out-of-range double to int is
    // undefined.
    return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

std::optional<LevelRecord> best(const ProgressStore& store, int level) {
    return store.record(level);
}

bool offerRun(ProgressStore& store, int level, int millis, int vehicle) {
    const std::optional<LevelRecord> old = store.record(level);
    // With 61000 stored, 61000 is turned down and 60999 replaces it.
    if (old && old->millis <= millis) return false;
    store.setRecord(level, {millis, vehicle, old ? old->stars : 0});
    return true;
}

}  // namespace gb::records
