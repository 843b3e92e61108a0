/*
 * Reduces each text to one plain line, keeps the latest in a bounded buffer and passes them to an
 * optional sink. Both formatting helpers end in write(), which stores the line with its warning
 * flag and calls echo() when a sink is set; echo() holds back repeats until flushEcho() releases
 * their count. lines_ and warnings_ must grow and shrink together, and first_ advances for every
 * line dropped.
 */
#include "platform/engine/log.h"

#include <cstdio>

namespace gb {

namespace {

bool isControl(char c) {
    // Where char is signed, UTF-8 bytes above 0x7f are negative and would count as controls
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!isControl(c)) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
            out += buf;
        }
    }
    return out;
}

void Log::write(std::string_view text, bool warning) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (lines_.size() >= kCapacity) {
        lines_.pop_front();
        warnings_.pop_front();
        ++first_;
    }
    // One call is one line: a quoted text holding a newline or a terminal escape cannot forge another.
    bool plain = true;
    for (char c : text) plain = plain && !isControl(c);
    if (plain)
        lines_.emplace_back(text);
    else
        lines_.push_back(escapeControls(text));
    warnings_.push_back(warning);
    if (sink_) echo(lines_.back(), warning);
}

void Log::echo(const std::string& text, bool warning) {
    // An empty lastEcho_ means nothing is pending, so consecutive empty lines are each sent, not
    // folded.
    if (repeats_ > 0 || !lastEcho_.empty()) {
        if (text == lastEcho_) {
            ++repeats_;
            return;
        }
        flushEcho();
    }
    lastEcho_ = text;
    lastWarning_ = warning;
    repeats_ = 0;
    sink_(lastEcho_, warning);
}

void Log::f(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    line(buf);
}

void Log::wf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    warn(buf);
}

void Log::setEcho(Sink sink) {
    // Must run before sink_ is replaced, so a pending count goes to the sink that showed the line.
    flushEcho();
    sink_ = std::move(sink);
    lastEcho_.clear();
    repeats_ = 0;
    if (!sink_) return;
    for (size_t i = 0; i < lines_.size(); ++i) echo(lines_[i], warnings_[i]);
}

void Log::setEcho(std::function<void(const std::string&)> sink) {
    if (!sink) {
        setEcho(Sink{});
        return;
    }
    setEcho([sink = std::move(sink)](const std::string& l, bool) { sink(l); });
}

std::vector<std::string> Log::since(uint64_t seq) const {
    std::vector<std::string> out;
    // Keeps the unsigned subtraction below from wrapping. With first_ at 10 and 4 kept lines,
    // since(12) starts at index 2 and returns two.
    if (seq < first_) seq = first_;
    for (uint64_t i = seq - first_; i < lines_.size(); ++i) out.push_back(lines_[i]);
    return out;
}

bool Log::contains(std::string_view needle) const {
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

size_t Log::count(std::string_view text) const {
    size_t n = 0;
    for (const auto& l : lines_) n += (l == text);
    return n;
}

void Log::clear() {
    // Leaves next() unchanged, so a number saved before clearing still selects only later lines.
    first_ += lines_.size();
    lines_.clear();
    warnings_.clear();
}

void Log::flushEcho() {
    // Three equal lines leave repeats_ at 2, printed as (x3).
    if (sink_ && repeats_ > 0) sink_(lastEcho_ + " (x" + std::to_string(repeats_ + 1) + ")", lastWarning_);
    repeats_ = 0;
    lastEcho_.clear();
}

}  // namespace gb
