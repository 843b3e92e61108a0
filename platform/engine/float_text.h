// platform/engine/float_text.h — the default text form of a real number, as labels show it.
//
// A whole number prints without a decimal point (500), others with their decimals (12.5), up to 7
// significant digits (0.1f shows as 0.1, 1234567.8f as 1234568); very large or small values switch to an
// exponent (1e+08). NaN shows as "NaN", infinities as "Infinity" and "-Infinity".
#pragma once

#include <string>

namespace gb {

std::string floatText(float value);

}  // namespace gb
