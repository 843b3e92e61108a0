#include "scenes/front_data.h"

#include <iterator>

#include "core/data_json.h"
#include "platform/engine/log.h"

namespace gb {

using nlohmann::json;

static json section(const json& doc, const char* key) {
    return doc.is_object() && doc.contains(key) && doc[key].is_object() ? doc[key] : json::object();
}

MenuLinks loadMenuLinks(Log& log) {
    MenuLinks links;
    json s = section(loadDataJson("frontend.json", log), "links");
    auto text = [&](const char* key, std::string& out) {
        if (s.contains(key) && s[key].is_string() && !s[key].get<std::string>().empty())
            out = s[key].get<std::string>();
    };
    text("packageId", links.packageId);
    text("publisher", links.publisher);
    text("vardelPackageId", links.vardelPackageId);
    text("quenbyPackageId", links.quenbyPackageId);
    text("privacyUrl", links.privacyUrl);
    return links;
}

std::vector<StoreOffer> loadStoreOffers(Log& log) {
    std::vector<StoreOffer> builtIn(std::begin(kStoreOffers), std::end(kStoreOffers));
    json doc = loadDataJson("store.json", log);
    if (doc.is_null()) return builtIn;
    if (!doc.is_object() || !doc.contains("offers") || !doc["offers"].is_array() ||
        doc["offers"].size() != 7) {
        log.line("store.json: it does not list seven offers; using the built-in ones");
        return builtIn;
    }
    std::vector<StoreOffer> out;
    for (const json& o : doc["offers"]) {
        auto get = [&](const char* key, int min, int& value) {
            if (!o.is_object() || !o.contains(key) || !o[key].is_number_integer()) return false;
            long long v = o[key].get<long long>();
            if (v < min || v > 100'000'000) return false;
            value = static_cast<int>(v);
            return true;
        };
        StoreOffer s{};
        if (!get("first", 1, s.firstCount) || !get("cash", 0, s.cash) || !get("diamonds", 0, s.diamonds) ||
            !get("next", 1, s.nextCount)) {
            log.line("store.json: an offer it cannot use; using the built-in offers");
            return builtIn;
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace gb
