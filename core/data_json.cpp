/*
 * Parses content files without throwing on bad syntax and collects the trouble as text lines,
 * which are handed to the caller or logged.
 */
#include "core/data_json.h"

#include <fstream>

#include "platform/engine/data_path.h"
#include "platform/engine/log.h"

namespace gb {

nlohmann::json readDataJson(const std::string& file, std::vector<std::string>& problems) {
    const std::string path = dataPath(file);
    std::ifstream in(path);
    if (!in) {
        problems.push_back("data: cannot read " + path + "; using built-in defaults");
        // Becomes a JSON null. A file holding just null gives the same value, so only the added
        // line tells the two apart.
        return nullptr;
    }
    // With exceptions off, a syntax error yields a discarded value, hence the check that follows.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        problems.push_back("data: " + path + " is not valid JSON; using built-in defaults");
        return nullptr;
    }
    return j;
}

nlohmann::json loadDataJson(const std::string& file, Log& log) {
    std::vector<std::string> problems;
    nlohmann::json j = readDataJson(file, problems);
    logProblems(log, problems);
    return j;
}

void logProblems(Log& log, const std::vector<std::string>& problems) {
    for (const std::string& p : problems) log.warn(p);
}

}  // namespace gb
