// platform/app/run_log.h — the window's log file: every line of a run, for a player to read afterwards.
//
// $XDG_STATE_HOME/gearbolt/log.txt (only an absolute XDG_STATE_HOME counts, else ~/.local/state). Each
// window run starts a fresh log.txt; the runs before it are kept as log.1.txt (the last one) … log.4.txt,
// and older ones go.
#pragma once

#include <cstdio>
#include <string>

namespace gb {

class RunLog {
public:
    static constexpr int kKeptRuns = 4;  // earlier runs kept beside the current one

    static std::string defaultPath();

    // Moves the earlier runs along and opens a fresh file at `path` (its folder made if missing). False,
    // with `error` set, when it cannot be written; the run goes on without a file.
    bool open(const std::string& path, std::string& error);
    void write(const std::string& line);
    ~RunLog();

    const std::string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

// "log.txt" → "log.2.txt": the name of the run `n` runs back.
std::string keptRunPath(const std::string& path, int n);

}  // namespace gb
