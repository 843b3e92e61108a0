/*
 * Formats with "%.7g" after handling the values printf would spell differently: NaN, the
 * infinities and minus zero.
 */
#include "platform/engine/float_text.h"

#include <cmath>
#include <cstdio>

namespace gb {

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // -0 too
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace gb
