/*
 * Turns two JSON documents into menu links and store offers, gathering complaints as lines in a
 * vector instead of logging them on the spot. The readers fill that vector; the two loaders then
 * hand it to the log, while the start-up check returns it to its caller. Links fall back one key
 * at a time, whereas a single bad offer brings back the whole built-in table. Nothing read is kept
 * here between calls.
 */
#include "scenes/front_data.h"

#include <iterator>

#include "core/data_json.h"
#include "platform/engine/log.h"

namespace gb {

using nlohmann::json;

namespace {

// The object under `key` of frontend.json, or an empty one; a root or a section of the wrong kind is one
// line saying what the built-in values stand in for.
json section(const json& doc, const char* key, const char* fallback, std::vector<std::string>& problems) {
    if (doc.is_null()) return json::object();  // unreadable: readDataJson said so
    if (!doc.is_object()) {
        problems.push_back(std::string("frontend.json: the file holds ") + doc.type_name() +
                           ", not an object; " + fallback);
        return json::object();
    }
    auto it = doc.find(key);
    // A missing section is allowed and adds no problem line; the caller then finds no keys in the
    // empty object and keeps its defaults.
    if (it == doc.end()) return json::object();
    if (!it->is_object()) {
        problems.push_back(std::string("frontend.json: ") + key + " is not an object; " + fallback);
        return json::object();
    }
    return *it;
}

// A link from data goes to the desktop's opener: one control character (or, but in the publisher's name,
// which the store search encodes, one blank) and it is not used.
bool cleanText(const std::string& s, bool blanks) {
    for (char c : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and count as
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || (u == ' ' && !blanks)) return false;
    }
    return true;
}

MenuLinks readMenuLinks(const json& doc, std::vector<std::string>& problems) {
    MenuLinks links;
    json s = section(doc, "links", "the built-in links are used", problems);
    // On entry `out` still holds the built-in value, which the messages quote; it is overwritten
    // only after every test has passed. An absent key returns silently.
    auto text = [&](const char* key, std::string& out, bool isPage, bool blanks = false) {
        auto it = s.find(key);
        if (it == s.end()) return;
        const std::string where = std::string("frontend.json: links.") + key;
        // The type test must come first, since get<std::string>() throws on a value that is not a
        // string.
        if (!it->is_string() || it->get<std::string>().empty()) {
            problems.push_back(where + " is not a text; the built-in \"" + out + "\" is kept");
            return;
        }
        const std::string v = it->get<std::string>();
        if (!cleanText(v, blanks)) {
            problems.push_back(
                where + (blanks ? " holds a control character" : " holds a blank or a control character") +
                "; the built-in \"" + out + "\" is kept");
            return;
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test, and a case-sensitive one.
        if (isPage && v.rfind("https://", 0) != 0) {
            problems.push_back(where + " is not an https:// link; the built-in \"" + out + "\" is kept");
            return;
        }
        out = v;
    };
    text("packageId", links.packageId, false);
    text("publisher", links.publisher, false, /*blanks=*/true);
    text("vardelPackageId", links.vardelPackageId, false);
    text("quenbyPackageId", links.quenbyPackageId, false);
    text("privacyUrl", links.privacyUrl, true);
    return links;
}

std::vector<StoreOffer> readStoreOffers(std::vector<std::string>& problems) {
    std::vector<StoreOffer> builtIn(std::begin(kStoreOffers), std::end(kStoreOffers));
    json doc = readDataJson("store.json", problems);
    if (doc.is_null()) return builtIn;
    // The order matters: each test makes the next one valid, and size() is reached only for an
    // array.
    if (!doc.is_object() || !doc.contains("offers") || !doc["offers"].is_array() ||
        doc["offers"].size() != 7) {
        problems.push_back("store.json: it does not list seven offers; using the built-in ones");
        return builtIn;
    }
    std::vector<StoreOffer> out;
    for (const json& o : doc["offers"]) {
        auto get = [&](const char* key, int min, int& value) {
            if (!o.is_object() || !o.contains(key) || !o[key].is_number_integer()) return false;
            // Read wide so the range test runs before narrowing: 3000000000 is refused here
            // instead of overflowing an int.
            long long v = o[key].get<long long>();
            if (v < min || v > 100'000'000) return false;
            value = static_cast<int>(v);
            return true;
        };
        StoreOffer s{};
        if (!get("first", 1, s.firstCount) || !get("cash", 0, s.cash) || !get("diamonds", 0, s.diamonds) ||
            !get("next", 1, s.nextCount)) {
            // `out` holds the offers accepted so far, so after two good ones the message names
            // offer 3.
            problems.push_back("store.json: offer " + std::to_string(out.size() + 1) +
                               " has no whole first, cash, diamonds and next in range; using the built-in "
                               "offers");
            // The offers already read are dropped, so file and built-in entries are not mixed in
            // one table.
            return builtIn;
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace

MenuLinks loadMenuLinks(Log& log) {
    std::vector<std::string> problems;
    MenuLinks links = readMenuLinks(readDataJson("frontend.json", problems), problems);
    logProblems(log, problems);
    return links;
}

std::vector<StoreOffer> loadStoreOffers(Log& log) {
    std::vector<std::string> problems;
    std::vector<StoreOffer> offers = readStoreOffers(problems);
    logProblems(log, problems);
    return offers;
}

std::vector<std::string> checkFrontendData() {
    std::vector<std::string> problems;
    json doc = readDataJson("frontend.json", problems);
    (void)readMenuLinks(doc, problems);
    (void)readStoreOffers(problems);
    return problems;
}

}  // namespace gb
