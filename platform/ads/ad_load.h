// platform/ads/ad_load.h — one advert load in flight: when it reports, and whether it fills.
#pragma once

#include <optional>

#include "platform/ads/ad_settings.h"
#include "platform/engine/random.h"

namespace gb {

class AdLoad {
public:
    // Starts (or restarts) the load at real time `now`; a `Ready` supply reports at the next frame.
    void begin(double now, const AdKindSettings& k) {
        active_ = true;
        due_ = now + (k.supply == AdSupply::Ready ? 0.0 : k.latency);
    }
    bool active() const { return active_; }
    // True once the load should report. The SDKs test this between frames, before any game code runs, so
    // a load never reports in the frame it began.
    bool due(double now) const { return active_ && now + 1e-9 >= due_; }
    // The supply changed: the load reports at the next frame.
    void hurry(double now) {
        if (active_ && due_ > now) due_ = now;
    }
    void cancel() { active_ = false; }
    // Ends the load: no value when it filled, otherwise the failure to report.
    std::optional<AdFailure> settle(const AdKindSettings& k, const AdFailures& f, Random& random) {
        active_ = false;
        switch (k.supply) {
            case AdSupply::Ready:
                return std::nullopt;
            case AdSupply::None:
                return f.noFill;
            case AdSupply::Fail:
                return f.error;
            case AdSupply::Settings:
                break;
        }
        if (k.fill >= 1 || random.value() < k.fill) return std::nullopt;
        return f.noFill;
    }

private:
    bool active_ = false;
    double due_ = 0;
};

}  // namespace gb
