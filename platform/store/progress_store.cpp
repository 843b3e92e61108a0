#include "platform/store/progress_store.h"

#include <cstdlib>

namespace gb {

std::unique_ptr<ProgressStore> ProgressStore::open(const std::string& path, Log& log) {
    auto s = std::unique_ptr<ProgressStore>(new ProgressStore(log));
    s->path_ = path;
    return s;
}
std::unique_ptr<ProgressStore> ProgressStore::memory(Log& log) { return open(":memory:", log); }
std::string ProgressStore::defaultPath() {
    const char* x = std::getenv("XDG_DATA_HOME");
    const char* h = std::getenv("HOME");
    return std::string(x && *x ? x : (std::string(h ? h : ".") + "/.local/share")) + "/gearbolt/progress.db";
}
ProgressStore::~ProgressStore() { commit(); }
int ProgressStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}
bool ProgressStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void ProgressStore::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    pending_[std::string(key)] = value;
}
bool ProgressStore::commit() {
    pending_.clear();
    return true;
}

}  // namespace gb
