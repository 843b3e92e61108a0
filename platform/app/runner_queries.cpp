// The scenario runner's queries and their verdicts: reading a value, the expected VALUE of expect and
// until, and how the two compare.
#include <cctype>
#include <climits>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/app/internal/runner_words.h"
#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace gb {

using runner::isQuoted;
using runner::parseInt;
using runner::parseReal;
using runner::unquote;

namespace {
// Turns the words of a script line into Values and decides whether two Values agree. query finds
// the word in the extension table, cuts out its arguments and calls the table's function, while
// builtInQuery holds the readings for the built-in words. parseExpected gives the expected text a
// kind that matches can compare with the reading. Failed readings come back as nullopt after an
// error. Two members carry state between lines: evalInt reads vars_, and the log query moves
// logCursor_, so reading the log changes what the next log query returns.
Value textOf(Object& o) {
    // The object's own Text wins over its InputField, and a Text found through the children is the
    // last resort, which lets a script name a button and read its label.
    if (auto* t = o.get<Text>()) return Value::of(t->text);
    if (auto* f = o.get<InputField>()) return Value::of(f->text);
    if (auto* t = o.getInChildren<Text>(true)) return Value::of(t->text);
    return Value::none();
}
}  // namespace

// Counts from the table alone and doesn't check that the arguments are there: a one-argument query
// gives 2 even when it is the last word on the line.
size_t ScenarioRunner::queryWords(const Words& w, size_t at) const {
    int args = 0;
    if (at >= w.size() || !RunnerExtensions::query(w[at], &args)) return 0;
    return 1 + static_cast<size_t>(args);
}

std::optional<Value> ScenarioRunner::query(const Words& w, size_t at) {
    if (at >= w.size()) {
        error("a query is missing");
        return std::nullopt;
    }
    const std::string& q = w[at];
    int nargs = 0;
    const RunnerQueryFn* fn = RunnerExtensions::query(q, &nargs);
    if (!fn) {
        error("unknown query " + q);
        return std::nullopt;
    }
    // Must come before the slice below, which would otherwise run past the end of w. With at = 1
    // and one argument, a line of 2 words fails (1 + 1 >= 2) and a line of 3 passes.
    if (at + nargs >= w.size()) {
        error(nargs == 1 ? "query " + q + " needs an argument"
                         : "query " + q + " needs " + std::to_string(nargs) + " argument(s)");
        return std::nullopt;
    }
    // The query word itself is left out, so args[0] is the first argument, still with any quotes
    // it was written with.
    Words args(w.begin() + static_cast<long>(at) + 1, w.begin() + static_cast<long>(at) + 1 + nargs);
    return (*fn)(*this, args);
}

// Indexes args[0] without a check, relying on query having counted the words. The tests run in
// order and whatever matches none of them is read as a colour, so a new word needs its own branch
// that returns before the end.
std::optional<Value> ScenarioRunner::builtInQuery(const std::string& q, const Words& args) {
    if (q == "scene") return Value::word(game_.sceneName());
    if (q == "timescale") return Value::of(static_cast<double>(game_.time().timeScale));
    if (q == "log") {
        auto lines = game_.log().since(logCursor_);
        // Moving the cursor hands each log line out once: a second log query sees only what was
        // logged after the first.
        logCursor_ = game_.log().next();
        Value v;
        v.kind = Value::Kind::List;
        for (auto& l : lines) v.list.push_back(Value::of(l));
        return v;
    }
    if (q == "pref") {
        std::string key = unquote(args[0]);
        // An unset key gives a word instead of a number, so a script can tell it from a stored 0.
        if (!game_.store().hasKey(key)) return Value::word("absent");
        return Value::of(game_.store().getInt(key));
    }
    if (q == "record") {
        long long level = 0;
        // The level may be an expression such as $n+1. The range test comes before the cast to
        // int, which could otherwise change the number.
        if (!evalInt(args[0], level) || level < INT_MIN || level > INT_MAX) {
            error("record wants a level number, got " + args[0]);
            return std::nullopt;
        }
        const std::optional<LevelRecord> r = game_.store().record(static_cast<int>(level));
        if (!r) return Value::word("none");
        return Value::of(r->millis);
    }
    if (q == "value") {
        const std::string& s = args[0];
        size_t dot = s.find('.');
        if (dot == std::string::npos) {
            error("value wants Class.field, got " + s);
            return std::nullopt;
        }
        std::string cls = s.substr(0, dot), field = s.substr(dot + 1);
        // -1 means that no index was written. For "speeds[2]" the bracket is at 6 of 9 characters,
        // so substr(7, 1) gives "2" and the field name is cut to "speeds".
        long long index = -1;
        if (size_t br = field.find('['); br != std::string::npos) {
            if (field.back() != ']' || !parseInt(field.substr(br + 1, field.size() - br - 2), index) ||
                index < 0) {
                error("bad index in " + s);
                return std::nullopt;
            }
            field = field.substr(0, br);
        }
        const ClassInfo* ci = ClassInfo::byName(cls);
        if (!ci) {
            error("unknown class " + cls);
            return std::nullopt;
        }
        Value v;
        // A shared field is read from the game and needs no component in the scene. It is looked
        // up first, so it wins over an ordinary field of the same name.
        if (const SharedFieldInfo* sf = ci->findShared(field)) {
            v = sf->get(game_);
        } else if (const FieldInfo* f = ci->findField(field)) {
            Component* c = game_.findComponentByClass(cls);
            if (!c) {
                error("no active " + cls + " in the scene");
                return std::nullopt;
            }
            v = f->get(*c);
        } else {
            error(cls + " has no field " + field);
            return std::nullopt;
        }
        if (index >= 0) {
            // An index on a value that isn't a list ends in the same error as one past the end.
            if (v.kind != Value::Kind::List || index >= static_cast<long long>(v.list.size())) {
                error(s + " is out of range");
                return std::nullopt;
            }
            return v.list[static_cast<size_t>(index)];
        }
        return v;
    }
    // The object queries: text, active, interactable, fill, color, position.
    Object* o = object(args[0]);
    // object has already reported the name that matched nothing.
    if (!o) return std::nullopt;
    if (q == "active") return Value::of(o->activeInHierarchy());
    if (q == "position") return Value::of(o->position());
    if (q == "text") {
        Value v = textOf(*o);
        if (v.kind == Value::Kind::Null) error(o->name() + " shows no text");
        if (v.kind == Value::Kind::Null) return std::nullopt;
        return v;
    }
    if (q == "interactable") {
        if (auto* c = o->get<Control>()) return Value::of(c->interactable);
        error(o->name() + " is not a control");
        return std::nullopt;
    }
    if (q == "fill") {
        if (auto* im = o->get<Image>()) return Value::of(im->fillAmount);
        error(o->name() + " has no image");
        return std::nullopt;
    }
    // color
    if (auto* im = o->get<Image>()) return Value::of(im->color);
    // The first component found decides: an object with both an Image and a Button gives the
    // Image's colour.
    if (auto* b = o->get<Button>()) return Value::of(b->color);
    if (auto* t = o->get<Text>()) return Value::of(t->color);
    if (auto* p = o->get<Panel>()) return Value::of(p->color);
    if (auto* m = o->get<MeshRenderer>()) return Value::of(m->drawnMaterial().color);
    error(o->name() + " has no colour");
    return std::nullopt;
}

// wantTerm makes terms and operators alternate, and sign holds the operator for the coming term.
// With a = 10, "$a-2+5" runs through 10, 8 and 13. out is written only on success; some failures
// report an error here and others just return false.
bool ScenarioRunner::evalInt(const std::string& expr, long long& out) {
    // Integers and $NAMEs joined by + and -; overflow is an error.
    std::string e = unquote(expr);
    long long total = 0;
    int sign = 1;
    size_t i = 0;
    bool wantTerm = true;
    while (i < e.size()) {
        char c = e[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Two terms need an operator between them, so "3 4" is refused.
        if (!wantTerm) {
            if (c != '+' && c != '-') return false;
            sign = c == '+' ? 1 : -1;
            wantTerm = true;
            ++i;
            continue;
        }
        long long term = 0;
        if (c == '$') {
            size_t j = i + 1;
            while (j < e.size() && (std::isalnum(static_cast<unsigned char>(e[j])) || e[j] == '_')) ++j;
            auto it = vars_.find(e.substr(i + 1, j - i - 1));
            if (it == vars_.end()) {
                error("unknown name $" + e.substr(i + 1, j - i - 1));
                return false;
            }
            term = it->second;
            i = j;
        } else {
            size_t j = i;
            if (c == '-' || c == '+') ++j;  // a signed first term
            while (j < e.size() && std::isdigit(static_cast<unsigned char>(e[j]))) ++j;
            if (!parseInt(e.substr(i, j - i), term)) return false;
            i = j;
        }
        long long r;
        // The builtins detect overflow without performing it, as signed overflow is undefined in
        // C++. total changes only once the result is known to fit.
        if (sign > 0 ? __builtin_add_overflow(total, term, &r) : __builtin_sub_overflow(total, term, &r)) {
            error("integer overflow in " + e);
            return false;
        }
        total = r;
        wantTerm = false;
    }
    // Still wanting a term means that the text was empty or ended in an operator, as in "3+".
    if (wantTerm) return false;
    out = total;
    return true;
}

// The order of the tests sets the kind: quotes come first, so "5" or "true" in quotes stays a
// text, while the bare words become a number and a Bool.
bool ScenarioRunner::parseExpected(const std::string& queryWord, const std::string& text, Value& out) {
    if (isQuoted(text)) return out = Value::of(unquote(text)), true;
    if (text == "true" || text == "false") return out = Value::of(text == "true"), true;
    if (text == "absent") return out = Value::word("absent"), true;
    long long i;
    if (text.find('.') == std::string::npos && text.find(',') == std::string::npos && evalInt(text, i)) {
        // A label against an integer expression compares with its decimal form: `expect text Cash $a+$b`.
        if (queryWord == "text") return out = Value::of(std::to_string(i)), true;
        return out = Value::of(i), true;
    }
    double d;
    if (parseReal(text, d)) return out = Value::of(d), true;
    if (text.find(',') != std::string::npos) {
        std::vector<double> parts;
        std::stringstream ss(text);
        std::string p;
        // "0,1.5,0" becomes a Vec3 and "1,0,0,1" a Color. Other counts, or a part that isn't a
        // number, are refused, so a text with a comma in it has to be quoted.
        while (std::getline(ss, p, ',')) {
            if (!parseReal(p, d)) return false;
            parts.push_back(d);
        }
        if (parts.size() == 3)
            return out = Value::of(Vec3(float(parts[0]), float(parts[1]), float(parts[2]))), true;
        if (parts.size() == 4)
            return out = Value::of(Color(float(parts[0]), float(parts[1]), float(parts[2]), float(parts[3]))),
                   true;
        return false;
    }
    return out = Value::of(text), true;  // a bare word compares with a text or "absent"
}

bool ScenarioRunner::matches(const Value& got, const Value& want) const {
    using K = Value::Kind;
    // The extra 1e-9 absorbs binary rounding: 1.01 - 1 comes out slightly above 0.01 and would
    // otherwise fail.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01 + 1e-9; };
    auto num = [](const Value& v, double& x) {
        if (v.kind == K::Int) return x = double(v.i), true;
        if (v.kind == K::Real) return x = v.r, true;
        return false;
    };
    double a, b;
    // Int and Real mix freely here, so a reading of 2.995 matches an expected 3.
    if (num(got, a) && num(want, b)) return near(a, b);
    if (got.kind == K::Color && want.kind == K::Color)
        return near(got.color.r, want.color.r) && near(got.color.g, want.color.g) &&
               near(got.color.b, want.color.b) && near(got.color.a, want.color.a);
    if (got.kind == K::Vec3 && want.kind == K::Vec3)
        return near(got.vec.x, want.vec.x) && near(got.vec.y, want.vec.y) && near(got.vec.z, want.vec.z);
    if (got.kind == K::Bool && want.kind == K::Bool) return got.b == want.b;
    if (got.kind == K::Text && want.kind == K::Text) return got.text == want.text;
    if (got.kind == K::List && want.kind == K::Text) {  // log: some line contains the text
        // An empty list contains no match, so it fails whatever text is expected.
        for (const Value& l : got.list)
            if (l.kind == K::Text && l.text.find(want.text) != std::string::npos) return true;
        return false;
    }
    // Pairs of kinds without a rule above, such as a Bool against a Text, are compared by their
    // printed form.
    return got.print() == want.print();
}

}  // namespace gb
