#include "core/data_json.h"

#include <fstream>

#include "platform/engine/data_path.h"
#include "platform/engine/log.h"

namespace gb {

nlohmann::json loadDataJson(const std::string& file, Log& log) {
    const std::string path = dataPath(file);
    std::ifstream in(path);
    if (!in) {
        log.wf("data: cannot read %s; using built-in defaults", path.c_str());
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        log.wf("data: %s is not valid JSON; using built-in defaults", path.c_str());
        return nullptr;
    }
    return j;
}

}  // namespace gb
