#include "platform/app/runner.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/engine/contacts.h"
#include "platform/engine/game.h"
#include "platform/scene/mesh.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace gb {

// --- extensions -----------------------------------------------------------------------------------------

namespace {
struct Extensions {
    std::map<std::string, std::pair<std::string, RunnerCommandFn>, std::less<>> commands;
    std::map<std::string, RunnerAliasFn, std::less<>> aliases;
    struct Q {
        std::string usage;
        RunnerQueryFn fn;
        int args;
    };
    std::map<std::string, Q, std::less<>> queries;
};
Extensions& ext() {
    static Extensions e;
    return e;
}

bool parseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool parseReal(std::string_view s, double& out) {
    if (s.empty()) return false;
    std::string t(s);
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

// A script argument as an operation argument: integers, reals, true/false, else a string.
Arg parseArg(const std::string& s) {
    long long i;
    double d;
    if (parseInt(s, i) && i >= INT_MIN && i <= INT_MAX) return Arg{static_cast<int>(i)};
    if (s == "true") return Arg{true};
    if (s == "false") return Arg{false};
    if (parseReal(s, d)) return Arg{static_cast<float>(d)};
    return Arg{s};
}

std::string join(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
    return s;
}
}  // namespace

void RunnerExtensions::addCommand(std::string word, std::string usage, RunnerCommandFn fn) {
    ext().commands[std::move(word)] = {std::move(usage), std::move(fn)};
}
void RunnerExtensions::addAlias(std::string alias, RunnerAliasFn fn) {
    ext().aliases[std::move(alias)] = std::move(fn);
}
void RunnerExtensions::addQuery(std::string word, std::string usage, RunnerQueryFn fn, int args) {
    ext().queries[std::move(word)] = {std::move(usage), std::move(fn), args};
}
const RunnerCommandFn* RunnerExtensions::command(std::string_view w) {
    auto it = ext().commands.find(w);
    return it == ext().commands.end() ? nullptr : &it->second.second;
}
const RunnerAliasFn* RunnerExtensions::alias(std::string_view a) {
    auto it = ext().aliases.find(a);
    return it == ext().aliases.end() ? nullptr : &it->second;
}
const RunnerQueryFn* RunnerExtensions::query(std::string_view w, int* args) {
    auto it = ext().queries.find(w);
    if (it == ext().queries.end()) return nullptr;
    if (args) *args = it->second.args;
    return &it->second.fn;
}
std::vector<std::string> RunnerExtensions::usages() {
    std::vector<std::string> out;
    for (auto& [w, c] : ext().commands) out.push_back(c.first);
    for (auto& [w, q] : ext().queries) out.push_back("query: " + q.usage);
    for (auto& [a, f] : ext().aliases) out.push_back("object alias: " + a);
    return out;
}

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
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed && ok) *ok = false;
            out.push_back("\"" + w + "\"");  // quoted words keep a marker: a text value
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
            out.push_back(w);
        }
    }
    return out;
}

static bool isQuoted(const std::string& w) {
    return w.size() >= 2 && w.front() == '"' && w.back() == '"';
}
static std::string unquote(const std::string& w) {
    return isQuoted(w) ? w.substr(1, w.size() - 2) : w;
}

// --- the runner -----------------------------------------------------------------------------------------

ScenarioRunner::ScenarioRunner(Game& game, std::ostream& out, double frameDt)
    : game_(game), out_(out), dt_(frameDt > 0 ? frameDt : 1.0 / 60.0) {
    logCursor_ = game_.log().next();
}

void ScenarioRunner::say(const std::string& text) {
    out_ << text << "\n";
}

void ScenarioRunner::error(const std::string& message) {
    ++failures_;
    out_ << "ERROR line " << line_ << ": " << message << "\n";
}

Object* ScenarioRunner::object(std::string_view name) {
    std::string n = unquote(std::string(name));
    Object* o = nullptr;
    if (!n.empty() && n[0] == '@') {
        const RunnerAliasFn* a = RunnerExtensions::alias(n);
        if (!a) {
            error("unknown object alias " + n);
            return nullptr;
        }
        o = (*a)(game_);
        if (!o) error("object alias " + n + " names nothing in this scene");
        return o;
    }
    if (n.rfind("tag:", 0) == 0) {
        o = game_.findWithTag(n.substr(4));
        if (!o) error("no active object with tag " + n.substr(4));
        return o;
    }
    o = game_.findAny(n);
    if (!o) error("no object named " + n);
    return o;
}

void ScenarioRunner::frames(int n) {
    for (int i = 0; i < n && !game_.quitRequested(); ++i) {
        game_.frame(dt_);
        for (int k : keysUp_) game_.input().queueKey(static_cast<Key>(k), false);
        keysUp_.clear();
    }
}

void ScenarioRunner::step(double seconds) {
    // Whole frames of the runner's frame time; under a full-screen advert they pass without game time.
    long long n = std::llround(seconds / dt_);
    if (n < 0) n = 0;
    frames(static_cast<int>(std::min<long long>(n, 100'000'000)));
}

int ScenarioRunner::run(std::istream& script, std::string_view scriptName) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        runLine(line, number);
        if (game_.quitRequested()) break;
    }
    out_ << scriptName << ": " << (failures_ == 0 ? "passed" : "FAILED") << " (" << failures_ << " failed)\n";
    return failures_;
}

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
        if (sign > 0 ? __builtin_add_overflow(total, term, &r) : __builtin_sub_overflow(total, term, &r)) {
            error("integer overflow in " + e);
            return false;
        }
        total = r;
        wantTerm = false;
    }
    if (wantTerm) return false;
    out = total;
    return true;
}

static Value textOf(Object& o) {
    if (auto* t = o.get<Text>()) return Value::of(t->text);
    if (auto* f = o.get<InputField>()) return Value::of(f->text);
    if (auto* t = o.getInChildren<Text>(true)) return Value::of(t->text);
    return Value::none();
}

std::optional<Value> ScenarioRunner::query(const std::vector<std::string>& w, size_t at) {
    if (at >= w.size()) {
        error("a query is missing");
        return std::nullopt;
    }
    const std::string& q = w[at];
    auto arg = [&](size_t k) -> const std::string* {
        if (at + k >= w.size()) {
            error("query " + q + " needs an argument");
            return nullptr;
        }
        return &w[at + k];
    };
    if (q == "scene") return Value::word(game_.sceneName());
    if (q == "timescale") return Value::of(static_cast<double>(game_.time().timeScale));
    if (q == "log") {
        auto lines = game_.log().since(logCursor_);
        logCursor_ = game_.log().next();
        Value v;
        v.kind = Value::Kind::List;
        for (auto& l : lines) v.list.push_back(Value::of(l));
        return v;
    }
    if (q == "pref") {
        const std::string* k = arg(1);
        if (!k) return std::nullopt;
        std::string key = unquote(*k);
        if (!game_.store().hasKey(key)) return Value::word("absent");
        return Value::of(game_.store().getInt(key));
    }
    if (q == "value") {
        const std::string* named = arg(1);
        if (!named) return std::nullopt;
        std::string s = *named;
        size_t dot = s.find('.');
        if (dot == std::string::npos) {
            error("value wants Class.field, got " + s);
            return std::nullopt;
        }
        std::string cls = s.substr(0, dot), field = s.substr(dot + 1);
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
            if (v.kind != Value::Kind::List || index >= static_cast<long long>(v.list.size())) {
                error(s + " is out of range");
                return std::nullopt;
            }
            return v.list[static_cast<size_t>(index)];
        }
        return v;
    }
    int nargs = 0;
    if (const RunnerQueryFn* fn = RunnerExtensions::query(q, &nargs)) {
        if (at + nargs >= w.size()) {
            error("query " + q + " needs " + std::to_string(nargs) + " argument(s)");
            return std::nullopt;
        }
        std::vector<std::string> args(w.begin() + at + 1, w.begin() + at + 1 + nargs);
        return (*fn)(*this, args);
    }
    static const char* objectQueries[] = {"text", "active", "interactable", "fill", "color", "position"};
    bool known = false;
    for (const char* oq : objectQueries) known |= q == oq;
    if (!known) {
        error("unknown query " + q);
        return std::nullopt;
    }
    const std::string* name = arg(1);
    if (!name) return std::nullopt;
    Object* o = object(*name);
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
    if (auto* b = o->get<Button>()) return Value::of(b->color);
    if (auto* t = o->get<Text>()) return Value::of(t->color);
    if (auto* p = o->get<Panel>()) return Value::of(p->color);
    if (auto* m = o->get<MeshRenderer>()) return Value::of(m->drawnMaterial().color);
    error(o->name() + " has no colour");
    return std::nullopt;
}

bool ScenarioRunner::parseExpected(const std::string& text, Value& out) {
    if (isQuoted(text)) return out = Value::of(unquote(text)), true;
    if (text == "true" || text == "false") return out = Value::of(text == "true"), true;
    if (text == "absent") return out = Value::word("absent"), true;
    long long i;
    if (text.find('.') == std::string::npos && text.find(',') == std::string::npos && evalInt(text, i))
        return out = Value::of(i), true;
    double d;
    if (parseReal(text, d)) return out = Value::of(d), true;
    if (text.find(',') != std::string::npos) {
        std::vector<double> parts;
        std::stringstream ss(text);
        std::string p;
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
    auto near = [](double a, double b) { return std::fabs(a - b) <= 0.01 + 1e-9; };
    auto num = [](const Value& v, double& x) {
        if (v.kind == K::Int) return x = double(v.i), true;
        if (v.kind == K::Real) return x = v.r, true;
        return false;
    };
    double a, b;
    if (num(got, a) && num(want, b)) return near(a, b);
    if (got.kind == K::Color && want.kind == K::Color)
        return near(got.color.r, want.color.r) && near(got.color.g, want.color.g) &&
               near(got.color.b, want.color.b) && near(got.color.a, want.color.a);
    if (got.kind == K::Vec3 && want.kind == K::Vec3)
        return near(got.vec.x, want.vec.x) && near(got.vec.y, want.vec.y) && near(got.vec.z, want.vec.z);
    if (got.kind == K::Bool && want.kind == K::Bool) return got.b == want.b;
    if (got.kind == K::Text && want.kind == K::Text) return got.text == want.text;
    if (got.kind == K::List && want.kind == K::Text) {  // log: some line contains the text
        for (const Value& l : got.list)
            if (l.kind == K::Text && l.text.find(want.text) != std::string::npos) return true;
        return false;
    }
    return got.print() == want.print();
}

void ScenarioRunner::runLine(std::string_view raw, int number) {
    line_ = number;
    bool ok = true;
    std::vector<std::string> w = splitWords(raw, &ok);
    if (w.empty() || w[0][0] == '#') return;
    if (!ok) {
        error("unclosed quote");
        return;
    }
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() < n + 1) {
            error(std::string("usage: ") + usage);
            return false;
        }
        return true;
    };
    if (cmd == "scene") {
        if (!need(1, "scene NAME")) return;
        if (!game_.loadScene(unquote(w[1]))) error("no scene named " + unquote(w[1]));
    } else if (cmd == "step") {
        double s;
        if (!need(1, "step SECONDS")) return;
        if (!parseReal(w[1], s) || s < 0) return error("step wants seconds, got " + w[1]);
        step(s);
    } else if (cmd == "frames") {
        long long n;
        if (!need(1, "frames N")) return;
        if (!parseInt(w[1], n) || n < 0 || n > 100'000'000) return error("frames wants a count, got " + w[1]);
        frames(static_cast<int>(n));
    } else if (cmd == "click") {
        if (!need(1, "click OBJECT")) return;
        Object* o = object(w[1]);
        if (!o) return;
        Button* b = o->get<Button>();
        if (!b) return error(o->name() + " is not a button");
        b->click();  // a refusal is one log line, not an error
    } else if (cmd == "call") {
        if (!need(1, "call [OBJECT] Class.Op [ARG]")) return;
        size_t at = 1;
        Object* on = nullptr;
        auto classPart = [](const std::string& s) { return s.substr(0, s.find('.')); };
        if (w[1].find('.') == std::string::npos ||
            (!ClassInfo::byName(classPart(w[1])) && w.size() >= 3 && w[2].find('.') != std::string::npos)) {
            if (!need(2, "call [OBJECT] Class.Op [ARG]")) return;
            on = object(w[1]);
            if (!on) return;
            at = 2;
        }
        std::string target = w[at];
        size_t dot = target.find('.');
        if (dot == std::string::npos) return error("call wants Class.Op, got " + target);
        std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
        Component* c = game_.findComponentByClass(cls, on);
        if (!c) return error(on ? on->name() + " has no " + cls : "no active " + cls + " in the scene");
        if (!c->classInfo().findOp(op)) return error(cls + " has no operation " + op);
        Arg a;
        if (at + 1 < w.size()) a = isQuoted(w[at + 1]) ? Arg{unquote(w[at + 1])} : parseArg(join(w, at + 1));
        if (!c->callOp(op, a)) error("call " + target + " failed (see log)");
    } else if (cmd == "key") {
        if (!need(1, "key NAME")) return;
        Key k = keyFromName(w[1]);
        if (k == Key::Unknown) return error("unknown key " + w[1]);
        if (game_.modal()) {
            game_.log().f("key %s refused: a full-screen advert is on screen", w[1].c_str());
            return;
        }
        game_.input().queueKey(k, true);
        keysUp_.push_back(static_cast<int>(k));
    } else if (cmd == "slider" || cmd == "toggle" || cmd == "dropdown" || cmd == "type") {
        if (!need(2, "slider|toggle|dropdown|type OBJECT VALUE")) return;
        Object* o = object(w[1]);
        if (!o) return;
        std::string v = unquote(join(w, 2));
        double d;
        long long n;
        if (cmd == "slider") {
            auto* s = o->get<Slider>();
            if (!s) return error(o->name() + " is not a slider");
            if (!parseReal(v, d)) return error("slider wants a number, got " + v);
            s->actSetValue(static_cast<float>(d));
        } else if (cmd == "toggle") {
            auto* t = o->get<Toggle>();
            if (!t) return error(o->name() + " is not a toggle");
            if (v != "true" && v != "false" && v != "on" && v != "off")
                return error("toggle wants true or false");
            t->actSetIsOn(v == "true" || v == "on");
        } else if (cmd == "dropdown") {
            auto* dd = o->get<Dropdown>();
            if (!dd) return error(o->name() + " is not a dropdown");
            if (!parseInt(v, n)) {
                auto it = std::find(dd->options.begin(), dd->options.end(), v);
                if (it == dd->options.end()) return error("dropdown " + o->name() + " has no option " + v);
                n = it - dd->options.begin();
            }
            if (n < 0 || n >= static_cast<long long>(dd->options.size()))
                return error("dropdown " + o->name() + " has no option " + v);
            dd->actSetValue(static_cast<int>(n));
        } else {
            auto* f = o->get<InputField>();
            if (!f) return error(o->name() + " is not an input field");
            f->actType(v);
        }
    } else if (cmd == "enter" || cmd == "exit" || cmd == "collide") {
        if (!need(2, "enter|exit OBJECT VOLUME / collide OBJECT OTHER")) return;
        Object* a = object(w[1]);
        Object* b = a ? object(w[2]) : nullptr;
        if (!a || !b) return;
        if (!a->activeInHierarchy()) {
            game_.log().f("%s refused: %s is inactive", cmd.c_str(), a->name().c_str());
            return;
        }
        if (cmd == "enter") {
            Contacts::sendTriggerEnter(game_, *a, *b);
            Contacts::sendTriggerEnter(game_, *b, *a);
        } else if (cmd == "exit") {
            Contacts::sendTriggerExit(game_, *a, *b);
            Contacts::sendTriggerExit(game_, *b, *a);
        } else {
            Vec3 n = (a->position() - b->position()).normalized();
            Contacts::sendCollisionEnter(game_, *a, *b, b->position(), n, 0);
            Contacts::sendCollisionEnter(game_, *b, *a, b->position(), -n, 0);
        }
    } else if (cmd == "teleport") {
        if (!need(2, "teleport OBJECT TARGET")) return;
        Object* a = object(w[1]);
        Object* b = a ? object(w[2]) : nullptr;
        if (!a || !b) return;
        a->setPose(b->position(), b->rotation());
    } else if (cmd == "setpref") {
        if (!need(2, "setpref KEY INT")) return;
        long long v;
        int before = failures_;
        if (!evalInt(join(w, 2), v)) {
            if (failures_ == before) error("setpref wants an integer, got " + join(w, 2));
            return;
        }
        if (v < INT_MIN || v > INT_MAX) return error("setpref value out of the 32-bit range");
        game_.store().setInt(unquote(w[1]), static_cast<int>(v));
    } else if (cmd == "print") {
        auto v = query(w, 1);
        if (!v) return;
        if (v->kind == Value::Kind::List && w[1] == "log") {
            for (auto& l : v->list) say(l.text);
        } else {
            say(v->print());
        }
    } else if (cmd == "expect" || cmd == "let") {
        if (!need(2, cmd == "let" ? "let NAME QUERY" : "expect QUERY VALUE")) return;
        size_t qat = cmd == "let" ? 2 : 1;
        // How many words the query takes: 1 for scene/timescale/log, else 2 (extensions declare theirs).
        const std::string& q = w[qat];
        size_t qwords = (q == "scene" || q == "timescale" || q == "log") ? 1 : 2;
        int extArgs = 0;
        if (RunnerExtensions::query(q, &extArgs)) qwords = 1 + static_cast<size_t>(extArgs);
        auto v = query(w, qat);
        if (!v) return;
        if (cmd == "let") {
            if (v->kind == Value::Kind::Int)
                vars_[w[1]] = v->i;
            else if (v->kind == Value::Kind::Real && v->r == std::floor(v->r))
                vars_[w[1]] = (long long)v->r;
            else
                error("let wants an integer, got " + v->print());
            return;
        }
        if (qat + qwords >= w.size()) return error("expect needs a value");
        std::string expectedText = join(w, qat + qwords);
        Value want;
        int before = failures_;
        if (!parseExpected(expectedText, want)) {
            if (failures_ == before) error("cannot read the expected value " + expectedText);
            return;
        }
        if (failures_ != before) return;  // an unknown $NAME or an overflow in the expected value
        if (!matches(*v, want)) {
            ++failures_;
            std::string got = v->print();
            if (v->kind == Value::Kind::List && w[qat] == "log")
                got = v->list.empty() ? "no lines" : v->print();
            out_ << "FAIL line " << line_ << ": expected " << expectedText << ", got " << got << "\n";
        }
    } else if (const RunnerCommandFn* fn = RunnerExtensions::command(cmd)) {
        std::vector<std::string> args;
        for (size_t i = 1; i < w.size(); ++i) args.push_back(unquote(w[i]));
        (*fn)(*this, args);
    } else {
        error("unknown command " + cmd);
    }
}

}  // namespace gb
