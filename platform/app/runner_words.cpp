/*
 * Splits scenario lines into words and turns words into numbers and text into printable form.
 * splitWords resolves backslash escapes and puts plain quotes back round a quoted word; isQuoted
 * and unquote rely on that marker. None of the functions keeps state.
 */
#include "platform/app/internal/runner_words.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/app/runner.h"

namespace gb {

namespace runner {

bool parseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    // "12a" stops at the a and fails, though out already holds 12. Overflow and a leading space or
    // plus fail too.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool parseReal(std::string_view s, double& out) {
    if (s.empty()) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string t(s);
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    // Refuses trailing text, "nan", "inf" and overflow such as 1e999.
    return end && *end == 0 && std::isfinite(out);
}

bool isQuoted(const std::string& w) {
    // The size check stops a lone quote from counting as both ends.
    return w.size() >= 2 && w.front() == '"' && w.back() == '"';
}

std::string unquote(const std::string& w) {
    return isQuoted(w) ? w.substr(1, w.size() - 2) : w;
}

std::string join(const std::vector<std::string>& w, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < w.size() && i < to; ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

static std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass through unchanged; a newline becomes \x0a.
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

std::string listed(const std::string& s) {
    // Empty text gets quotes, or it would be invisible in a list.
    bool plain = !s.empty();
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (std::isspace(u) || c == '"' || c == '\\' || u < 0x20 || u == 0x7f) plain = false;
    }
    return plain ? s : quotedText(s);
}

std::string quotedText(const std::string& s) {
    return "\"" + escaped(s) + "\"";
}

}  // namespace runner

std::vector<std::string> splitWords(std::string_view line, bool* ok) {
    std::vector<std::string> out;
    if (ok) *ok = true;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The next character is taken literally, so \" does not end the word.
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            // An unclosed word is still returned with both quotes; only ok tells.
            if (!closed && ok) *ok = false;
            out.push_back("\"" + w + "\"");  // quoted words keep a marker: a text value
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
            out.push_back(w);
        }
    }
    return out;
}

}  // namespace gb
