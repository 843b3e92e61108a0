// platform/engine/value.h — the values that cross the name tables: operation arguments and field readings.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/math.h"

namespace gb {

// The fixed argument of a named operation: none, int, float, bool or string.
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind : uint8_t { None, Int, Float, Bool, String };
inline ArgKind kindOf(const Arg& a) {
    return static_cast<ArgKind>(a.index());
}
const char* argKindName(ArgKind k);

// A field reading as the scenario runner prints it.
struct Value {
    enum class Kind : uint8_t { Null, Bool, Int, Real, Text, Color, Vec3, List } kind = Kind::Null;
    bool b = false;
    long long i = 0;
    double r = 0;
    std::string text;
    gb::Color color;
    gb::Vec3 vec;
    std::vector<Value> list;
    bool bare = false;  // a Text printed without quotes (the runner's `absent`)

    static Value none() { return {}; }
    static Value of(bool v) {
        Value x;
        x.kind = Kind::Bool;
        x.b = v;
        return x;
    }
    static Value of(int v) {
        Value x;
        x.kind = Kind::Int;
        x.i = v;
        return x;
    }
    static Value of(long long v) {
        Value x;
        x.kind = Kind::Int;
        x.i = v;
        return x;
    }
    static Value of(float v) {
        Value x;
        x.kind = Kind::Real;
        x.r = v;
        return x;
    }
    static Value of(double v) {
        Value x;
        x.kind = Kind::Real;
        x.r = v;
        return x;
    }
    static Value of(std::string v) {
        Value x;
        x.kind = Kind::Text;
        x.text = std::move(v);
        return x;
    }
    static Value of(const char* v) { return of(std::string(v)); }
    // A word printed as it is, without quotes ("absent").
    static Value word(std::string v) {
        Value x = of(std::move(v));
        x.bare = true;
        return x;
    }
    static Value of(gb::Color c) {
        Value x;
        x.kind = Kind::Color;
        x.color = c;
        return x;
    }
    static Value of(gb::Vec3 v) {
        Value x;
        x.kind = Kind::Vec3;
        x.vec = v;
        return x;
    }
    template <class T>
    static Value of(const std::vector<T>& v) {
        Value x;
        x.kind = Kind::List;
        for (const auto& e : v) x.list.push_back(of(e));
        return x;
    }

    // As the runner prints it: true/false, plain integers, reals with up to 3 decimals, "r,g,b,a", "x,y,z",
    // texts in double quotes; a list as [a, b, ...]; null as "null".
    std::string print() const;
};

// Formats a real with up to three decimals and no trailing zeros ("1.5", "2", "-0.125").
std::string formatReal(double v);

}  // namespace gb
