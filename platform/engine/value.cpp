/*
 * Turns values and argument kinds into text. Value::print() picks the form by kind, calls itself
 * for list elements, and passes reals, colour parts and vector parts through formatReal(), so they
 * share one number format.
 */
#include "platform/engine/value.h"

#include <cmath>
#include <cstdio>

namespace gb {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
    }
    return "?";
}

std::string formatReal(double v) {
    // Values that would round to zero become plain zero, so -0.0004 prints as 0.
    if (std::fabs(v) < 0.0005) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The dot ends the stripping of zeros: 100 goes from "100.000" to "100." and then "100",
    // keeping its own zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string Value::print() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return b ? "true" : "false";
        case Kind::Int:
            return std::to_string(i);
        case Kind::Real:
            return formatReal(r);
        case Kind::Text:
            return bare ? text : "\"" + text + "\"";
        case Kind::Color:
            return formatReal(color.r) + "," + formatReal(color.g) + "," + formatReal(color.b) + "," +
                   formatReal(color.a);
        case Kind::Vec3:
            return formatReal(vec.x) + "," + formatReal(vec.y) + "," + formatReal(vec.z);
        case Kind::List: {
            std::string s = "[";
            for (size_t k = 0; k < list.size(); ++k) s += (k ? ", " : "") + list[k].print();
            return s + "]";
        }
    }
    return "?";
}

}  // namespace gb
