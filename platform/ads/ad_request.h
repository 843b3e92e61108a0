// platform/ads/ad_request.h — the targeting a load of the ad network carries.
//
//     AdRequest r = AdRequest::Builder()
//                       .addTestDevice(AdRequest::kTestDeviceSimulator)
//                       .addKeyword("game")
//                       .setGender(AdGender::Male)
//                       .build();
//
// A request that lists the simulator marker (or the configured test device) gets test adverts. The test
// device identifier is a setting and never logged.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gb {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0, month = 0, day = 0;  // 0: not given
    bool operator==(const AdDate&) const = default;
};

class AdRequest {
public:
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

    class Builder;  // below

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    const std::vector<std::string>& keywords() const { return keywords_; }
    AdGender gender() const { return gender_; }
    AdDate birthday() const { return birthday_; }
    int childDirected() const { return childDirected_; }  // -1 unset, 0 not child-directed, 1 child-directed
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    bool listsTestDevice(const std::string& id) const {
        for (const auto& d : testDevices_)
            if (d == id) return true;
        return false;
    }

private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    AdGender gender_ = AdGender::Unknown;
    AdDate birthday_;
    int childDirected_ = -1;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class AdRequest::Builder {
public:
    Builder& addTestDevice(std::string id) {
        r_.testDevices_.push_back(std::move(id));
        return *this;
    }
    Builder& addKeyword(std::string word) {
        r_.keywords_.push_back(std::move(word));
        return *this;
    }
    Builder& setGender(AdGender g) {
        r_.gender_ = g;
        return *this;
    }
    Builder& setBirthday(AdDate d) {
        r_.birthday_ = d;
        return *this;
    }
    // Whether the request asks for child-directed treatment (unset until called).
    Builder& tagForChildDirectedTreatment(bool on) {
        r_.childDirected_ = on ? 1 : 0;
        return *this;
    }
    Builder& addExtra(std::string key, std::string value) {
        r_.extras_.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest build() const { return r_; }

private:
    AdRequest r_;
};

}  // namespace gb
