/*
 * Builds the advert settings from a JSON file and adjusts them with a comma-separated override
 * text. Reading starts from the built-in defaults and replaces a value only when the file holds a
 * usable one, so a missing, broken or partial file still yields complete settings. Problems are
 * collected as text by Reader; load logs them, while checkAdSettings returns them to its caller.
 * applyAdOverrides works on settings that already exist, and is stricter: a number out of range is
 * skipped there, where the file reader clamps it.
 */
#include "platform/ads/ad_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/log.h"

namespace gb {

namespace {

using nlohmann::json;

// Reads one optional key of `obj`; a present value of the wrong type keeps the default and is logged
// by its key path only (identifiers are never printed).
class Reader {
public:
    // Keeps a reference to the caller's list, which must outlive the reader; the file name is its
    // own copy.
    Reader(std::vector<std::string>& problems, std::string file)
        : problems_(problems), file_(std::move(file)) {}

    void text(const json& obj, const std::string& path, const char* key, std::string& out) {
        if (const json* v = find(obj, key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                wrong(path, key, "a text");
        }
    }
    // The type is tested before the value is fetched, because fetching a double from a text would
    // throw. A number out of range is clamped and reported rather than dropped: a fill of 1.5 with
    // the range 0 to 1 becomes 1.
    void number(const json& obj, const std::string& path, const char* key, double& out, double lo,
                double hi) {
        if (const json* v = find(obj, key)) {
            if (!v->is_number() || !std::isfinite(v->get<double>())) {
                wrong(path, key, "a number");
                return;
            }
            double read = v->get<double>();
            out = std::clamp(read, lo, hi);
            if (out != read)
                say("%s: %s%s%s is %g, outside %g … %g; %g is used", file_.c_str(), path.c_str(),
                    path.empty() ? "" : ".", key, read, lo, hi, out);
        }
    }
    // A number written with a fraction is not an integer to the JSON library, so 5.0 keeps the
    // default just as a text does.
    void integer(const json& obj, const std::string& path, const char* key, int& out) {
        if (const json* v = find(obj, key)) {
            if (v->is_number_integer() && v->get<long long>() >= INT32_MIN &&
                v->get<long long>() <= INT32_MAX)
                out = v->get<int>();
            else
                wrong(path, key, "an integer");
        }
    }
    // The object under `key`, or null when absent (logged when it is not an object).
    const json* object(const json& obj, const std::string& path, const char* key) {
        const json* v = find(obj, key);
        if (v && !v->is_object()) {
            wrong(path, key, "an object");
            return nullptr;
        }
        return v;
    }

private:
    // The result points into the parsed document and is valid only as long as that lives. A key
    // holding JSON null counts as present, so it is reported as the wrong type.
    static const json* find(const json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    // The dot is left out at the top level, where the path is empty: `advertiser`, but
    // `network.appId`.
    void wrong(const std::string& path, const char* key, const char* what) {
        say("%s: %s%s%s is not %s; the default is kept", file_.c_str(), path.c_str(), path.empty() ? "" : ".",
            key, what);
    }

public:
    // Formats into a fixed buffer, so a message longer than 511 characters is cut rather than
    // overflowing.
    void say(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char buf[512];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        problems_.emplace_back(buf);
    }

private:
    std::vector<std::string>& problems_;
    std::string file_;
};

// Each key is optional on its own: a section with only `fill` leaves latency and length as they
// were. The joined path gives messages such as `network.banner.fill`. The length starts at 0.1, so
// a zero in the file is raised to that.
void readKind(Reader& r, const json& parent, const std::string& path, const char* key, AdKindSettings& k) {
    const json* o = r.object(parent, path, key);
    if (!o) return;
    std::string p = path + "." + key;
    r.number(*o, p, "fill", k.fill, 0, 1);
    r.number(*o, p, "latency", k.latency, 0, kAdMaxSeconds);
    r.number(*o, p, "length", k.length, 0.1, kAdMaxSeconds);
}

void readFailures(Reader& r, const json& parent, const std::string& path, AdFailures& f) {
    const json* o = r.object(parent, path, "failures");
    if (!o) return;
    std::string p = path + ".failures";
    // Code and message are read separately, so a file may reword a failure and keep its code. A
    // wrong code under noFill is reported as `network.failures.noFill.code`.
    auto one = [&](const char* key, AdFailure& out) {
        if (const json* e = r.object(*o, p, key)) {
            r.integer(*e, p + "." + key, "code", out.code);
            r.text(*e, p + "." + key, "message", out.message);
        }
    };
    one("noFill", f.noFill);
    one("error", f.error);
    one("invalidRequest", f.invalidRequest);
    one("notInitialised", f.notInitialised);
    one("notReady", f.notReady);
    one("busy", f.busy);
}

}  // namespace

// Reading finishes before anything is logged, so the warnings come out together and in the order
// they were found.
AdSettings AdSettings::load(const std::string& path, Log& log) {
    std::vector<std::string> problems;
    AdSettings s = read(path, problems);
    for (const std::string& p : problems) log.warn(p);
    return s;
}

// Runs the same read as load, so a check reports exactly what loading would log; the settings
// themselves are discarded.
std::vector<std::string> checkAdSettings(const std::string& path) {
    std::vector<std::string> problems;
    (void)AdSettings::read(path, problems);
    return problems;
}

AdSettings AdSettings::read(const std::string& path, std::vector<std::string>& problems) {
    AdSettings s;
    // Messages name the file without its folders. With no slash, find_last_of returns npos, and
    // adding 1 wraps it to 0, which keeps the whole text.
    std::string file = path.substr(path.find_last_of('/') + 1);
    Reader r(problems, file);
    std::ifstream in(path);
    if (!in) {
        r.say("%s: cannot be read; adverts use built-in settings and have no identifiers", file.c_str());
        return s;
    }
    // The arguments turn exceptions off and allow comments in the JSON, so a syntax error gives a
    // discarded value, tested next, instead of a throw.
    json root = json::parse(in, nullptr, false, true);
    if (root.is_discarded()) {
        r.say("%s: not valid JSON; adverts use built-in settings and have no identifiers", file.c_str());
        return s;
    }
    // Valid JSON may still be a list or a plain number; the keyed reads below need an object.
    if (!root.is_object()) {
        r.say(
            "%s: the file holds %s, not an object of settings; adverts use built-in settings and have no "
            "identifiers",
            file.c_str(), root.type_name());
        return s;
    }
    r.text(root, "", "advertiser", s.advertiser);
    r.number(root, "", "interstitialCap", s.interstitialCap, 0, kAdMaxSeconds);
    // An absent section is skipped silently and one of the wrong type is reported by object();
    // both leave the defaults of the section in place.
    if (const json* n = r.object(root, "", "network")) {
        auto& o = s.network;
        r.text(*n, "network", "appId", o.appId);
        r.text(*n, "network", "interstitialUnit", o.interstitialUnit);
        r.text(*n, "network", "rewardedUnit", o.rewardedUnit);
        r.text(*n, "network", "bannerUnit", o.bannerUnit);
        r.text(*n, "network", "testDevice", o.testDevice);
        readKind(r, *n, "network", "banner", o.banner);
        readKind(r, *n, "network", "interstitial", o.interstitial);
        readKind(r, *n, "network", "rewarded", o.rewarded);
        if (const json* w = r.object(*n, "network", "reward")) {
            r.number(*w, "network.reward", "amount", o.rewardAmount, -1e9, 1e9);
            r.text(*w, "network.reward", "type", o.rewardType);
        }
        readFailures(r, *n, "network", o.failures);
    }
    if (const json* m = r.object(root, "", "mediation")) {
        auto& o = s.mediation;
        r.text(*m, "mediation", "appKey", o.appKey);
        r.text(*m, "mediation", "userId", o.userId);
        r.text(*m, "mediation", "demandOnlyInstance", o.demandOnlyInstance);
        readKind(r, *m, "mediation", "interstitial", o.interstitial);
        readKind(r, *m, "mediation", "rewarded", o.rewarded);
        readKind(r, *m, "mediation", "demandOnly", o.demandOnly);
        readKind(r, *m, "mediation", "banner", o.banner);
        r.number(*m, "mediation", "rewardedRetry", o.rewardedRetry, 0, kAdMaxSeconds);
        if (const json* w = r.object(*m, "mediation", "reward")) {
            r.text(*w, "mediation.reward", "placement", o.placement);
            r.text(*w, "mediation.reward", "name", o.rewardName);
            r.integer(*w, "mediation.reward", "amount", o.rewardAmount);
        }
        readFailures(r, *m, "mediation", o.failures);
    }
    if (const json* sp = r.object(root, "", "splash")) {
        r.text(*sp, "splash", "appId", s.splash.appId);
        r.number(*sp, "splash", "fill", s.splash.fill, 0, 1);
        r.number(*sp, "splash", "length", s.splash.length, 0.1, kAdMaxSeconds);
    }
    return s;
}

namespace {

// Strips spaces and tabs only, and returns a view into the same text, which must stay alive.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Yields at least one piece, even for an empty text, which is why the caller may use key.back()
// without a test. Neighbouring separators give empty pieces: "a,,b" splits into "a", "" and "b".
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        size_t at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

// The whole text must be consumed, so "2s" is refused although it starts with a number. from_chars
// also reads "inf" and "nan", which the last test turns away.
bool parseReal(std::string_view s, double& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(out);
}

// Applies `name` = `v` to one kind; false when the value is out of range for the name.
bool applyTo(AdKindSettings& k, std::string_view name, double v) {
    // A name that matches no branch changes nothing and still returns true, so callers must filter
    // names first.
    if (name == "fill") {
        if (v < 0 || v > 1) return false;
        k.fill = v;
    } else if (name == "latency") {
        if (v < 0 || v > kAdMaxSeconds) return false;
        k.latency = v;
    } else if (name == "length") {
        if (v <= 0 || v > kAdMaxSeconds) return false;
        k.length = v;
    }
    return true;
}

// These texts spell the limits out and must be kept in step with applyTo and kAdMaxSeconds. Any
// name not listed gets the cap's text.
const char* rangeOf(std::string_view name) {
    if (name == "fill") return "fill is 0 … 1";
    if (name == "latency") return "latency is 0 … 3600 s";
    if (name == "length") return "length is above 0 and at most 3600 s";
    return "cap is 0 … 3600 s";
}

}  // namespace

// Entries apply from left to right, so a later one wins: "fill=0,network.fill=1" leaves only the
// network kinds filling. A bad entry is logged and skipped without stopping the others, and the
// result is false if that happened at least once. Blank entries, such as one after a trailing
// comma, are not errors.
bool applyAdOverrides(AdSettings& s, std::string_view overrides, Log& log) {
    bool allGood = true;
    for (std::string_view entry : split(overrides, ',')) {
        entry = trim(entry);
        if (entry.empty()) continue;
        auto skip = [&](const char* why) {
            log.f("--ads: \"%.*s\" skipped: %s", int(entry.size()), entry.data(), why);
            allGood = false;
        };
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos) {
            skip("expected key=value");
            continue;
        }
        // The last part is the setting and the parts before it narrow the target, so
        // "network.banner.fill" gives "network", "banner" and "fill".
        std::vector<std::string_view> key = split(trim(entry.substr(0, eq)), '.');
        double v = 0;
        if (!parseReal(trim(entry.substr(eq + 1)), v)) {
            skip("the value is not a number");
            continue;
        }
        std::string_view name = key.back();
        // Handled before the other names because the cap belongs to no SDK or kind; it takes a
        // bare key and checks its own range.
        if (name == "cap") {
            if (key.size() != 1)
                skip("cap is one setting for both SDKs: write cap=SECONDS");
            else if (v < 0 || v > kAdMaxSeconds)
                skip("the value is out of range: cap is 0 … 3600 s");
            else
                s.interstitialCap = v;
            continue;
        }
        if (name != "fill" && name != "latency" && name != "length") {
            skip("the name is not fill, latency, length or cap");
            continue;
        }
        if (key.size() > 3) {
            skip("a key is name, sdk.name or sdk.kind.name");
            continue;
        }
        // An empty part matches everything. "fill=0.5" reaches all eight targets,
        // "network.fill=0.5" the three network kinds, and "mediation.rewarded.fill=0.5" just one.
        std::string_view sdk = key.size() >= 2 ? key[0] : "";
        std::string_view kind = key.size() == 3 ? key[1] : "";
        struct Target {
            const char* sdk;
            const char* kind;
            AdKindSettings* k;
        };
        SplashSettings& sp = s.splash;
        // The splash keeps its values in a type of its own, so they are copied into a temporary
        // kind that the table can point to like the others.
        AdKindSettings splash{sp.fill, 0, sp.length};
        const Target targets[] = {
            {"network", "banner", &s.network.banner},
            {"network", "interstitial", &s.network.interstitial},
            {"network", "rewarded", &s.network.rewarded},
            {"mediation", "interstitial", &s.mediation.interstitial},
            {"mediation", "rewarded", &s.mediation.rewarded},
            {"mediation", "demandOnly", &s.mediation.demandOnly},
            {"mediation", "banner", &s.mediation.banner},
            {"splash", "splash", &splash},
        };
        // Check every match first, so that an entry is applied whole or not at all.
        std::vector<AdKindSettings*> hits;
        bool inRange = true;
        for (const Target& t : targets) {
            if (!sdk.empty() && sdk != t.sdk) continue;
            if (!kind.empty() && kind != t.kind) continue;
            // A bare "latency=2" therefore reaches seven targets, while "splash.latency=2" finds
            // none and is reported as having no such SDK or kind.
            if (name == "latency" && t.k == &splash) continue;  // the splash has no load to delay
            // The value is tried on a copy, so a refusal leaves the settings untouched.
            AdKindSettings probe = *t.k;
            inRange = inRange && applyTo(probe, name, v);
            hits.push_back(t.k);
        }
        if (hits.empty()) {
            skip("no such SDK or kind");
            continue;
        }
        if (!inRange) {
            skip((std::string("the value is out of range: ") + rangeOf(name)).c_str());
            continue;
        }
        for (AdKindSettings* k : hits) applyTo(*k, name, v);
        // Carries the temporary kind back to the splash. When the entry did not target the splash,
        // this writes the same values again.
        sp.fill = splash.fill;
        sp.length = splash.length;
    }
    return allGood;
}

}  // namespace gb
