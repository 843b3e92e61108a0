// platform/store/progress_store.h — the save file: integer values under string keys, in SQLite.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.h"

namespace gb {

class ProgressStore {
public:
    static std::unique_ptr<ProgressStore> open(const std::string& path, Log& log);
    static std::unique_ptr<ProgressStore> memory(Log& log);
    static std::string defaultPath();
    ~ProgressStore();

    int getInt(std::string_view key, int fallback = 0) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int value);
    bool commit();
    size_t pendingCount() const { return pending_.size(); }
    const std::string& path() const { return path_; }

private:
    explicit ProgressStore(Log& log) : log_(log) {}
    Log& log_;
    std::string path_ = ":memory:";
    std::map<std::string, int, std::less<>> values_;
    std::map<std::string, int, std::less<>> pending_;
};

}  // namespace gb
