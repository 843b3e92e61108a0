// platform/engine/log.h — the platform log: plain text lines kept in a bounded buffer.
//
// Tests and the scenario runner read the buffer; the window build also echoes every line to stderr through
// a sink, folding a line that repeats frame after frame into one line with a count.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

// `text` with its control characters written as \n, \r, \t or \xNN (what Log::line stores).
std::string escapeControls(std::string_view text);

class Log {
public:
    static constexpr size_t kCapacity = 8192;  // lines kept; the oldest go first

    // Appends one line (a trailing newline is dropped). Control characters inside it are written as
    // escapes (\n, \r, \t, \xNN), so whatever a line quotes, it stays one line of plain text.
    void line(std::string_view text);
    // printf-style convenience: log.f("level %d", n).
    void f(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Every line ever written has a sequence number; `since(n)` returns the kept lines numbered n and later.
    uint64_t next() const { return first_ + lines_.size(); }
    std::vector<std::string> since(uint64_t seq) const;
    // True when some kept line contains `needle`.
    bool contains(std::string_view needle) const;
    // Number of kept lines equal to `text`.
    size_t count(std::string_view text) const;
    const std::deque<std::string>& lines() const { return lines_; }
    void clear();

    // Echo: every line also goes to `sink` (the window and headless builds print to stderr).
    // Identical consecutive lines are folded: the first prints, the rest are counted and printed as
    // "<line> (xN)" when a different line arrives or `flushEcho()` is called.
    void setEcho(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    void flushEcho();

private:
    std::deque<std::string> lines_;
    uint64_t first_ = 0;  // sequence number of lines_.front()
    std::function<void(const std::string&)> sink_;
    std::string lastEcho_;
    size_t repeats_ = 0;
};

}  // namespace gb
