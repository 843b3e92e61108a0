/*
 * Writes the lines of a run to a file and keeps the files of a few earlier runs beside it. open()
 * shifts the old files along before it creates the new one, and write() does nothing while no file
 * is open, so a caller may go on after a failed open().
 */
#include "platform/app/run_log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/data_path.h"

namespace gb {

namespace fs = std::filesystem;

std::string RunLog::defaultPath() {
    const std::string folder = userFolder("XDG_STATE_HOME", ".local/state");
    return folder.empty() ? "gearbolt-log.txt" : folder + "/log.txt";
}

std::string keptRunPath(const std::string& path, int n) {
    if (n == 0) return path;
    fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "." + std::to_string(n) + p.extension().string()))
        .string();
}

bool RunLog::open(const std::string& path, std::string& error) {
    // The error_code overloads do not throw: trouble with the folder or an old file is passed
    // over, and only a failed fopen is reported.
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    // The oldest kept run goes; each other moves one place along.
    fs::remove(keptRunPath(path, kKeptRuns), ec);
    // Runs from old to new so that each target is already free: 3 to 4, 2 to 3, 1 to 2, then the
    // last run's file to 1. The other way round, each rename would land on a file not yet moved.
    for (int n = kKeptRuns - 1; n >= 0; --n)
        if (fs::exists(keptRunPath(path, n), ec))
            fs::rename(keptRunPath(path, n), keptRunPath(path, n + 1), ec);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::string("cannot write ") + path;
        return false;
    }
    // Set only on success, so after a first open() that fails path() is still empty.
    path_ = path;
    return true;
}

void RunLog::write(const std::string& line) {
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // a crash keeps everything said before it
}

RunLog::~RunLog() {
    if (file_) std::fclose(file_);
}

}  // namespace gb
