// platform/engine/log.h — the platform log: plain text lines kept in a bounded buffer.
//
// Tests and the scenario runner read the buffer; the program also echoes lines through a sink (the terminal,
// the window's log file), folding a line that repeats frame after frame into one line with a count. A line
// written with `warn` (a problem the player may want to know about: a save kept aside, a data file that
// could not be read) is marked so, and the window's terminal shows only those; the text is the same.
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
    void line(std::string_view text) { write(text, false); }
    // printf-style convenience: log.f("level %d", n).
    void f(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The same for a warning or an error.
    void warn(std::string_view text) { write(text, true); }
    void wf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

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
    // "<line> (xN)" when a different line arrives or `flushEcho()` is called. Setting a sink first echoes
    // the kept lines written before it (what the store said while the game opened, say).
    using Sink = std::function<void(const std::string& line, bool warning)>;
    void setEcho(Sink sink);
    void setEcho(std::function<void(const std::string&)> sink);
    void flushEcho();

private:
    void write(std::string_view text, bool warning);
    void echo(const std::string& text, bool warning);

    std::deque<std::string> lines_;
    std::deque<bool> warnings_;  // beside lines_: which were written with warn
    uint64_t first_ = 0;         // sequence number of lines_.front()
    Sink sink_;
    std::string lastEcho_;
    bool lastWarning_ = false;
    size_t repeats_ = 0;
};

}  // namespace gb
