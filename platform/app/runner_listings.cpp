// The scenario runner's listings: `print objects`, `buttons`, `controls`, `volumes`, `scenes`, `keys` and
// `prefs` — what a script writer needs to find the names a script uses.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ads/ad_display.h"
#include "platform/app/internal/runner_words.h"
#include "platform/app/runner.h"
#include "platform/engine/game.h"
#include "platform/imgui/draw_ads.h"
#include "platform/physics/collider.h"
#include "platform/store/progress_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/hit_test.h"

namespace gb {

using runner::listed;
using runner::quotedText;

namespace {

// Every live object, in hierarchy order (roots in order, each before its children).
template <class F>
void walk(const Object& o, F&& visit) {
    if (o.destroyed()) return;
    visit(o);
    for (const Object* c : o.children()) walk(*c, visit);
}
template <class F>
void walkAll(Game& game, F&& visit) {
    for (const Object* r : game.roots()) walk(*r, visit);
}

// Paths that the runner's OBJECT accepts: a name finds the first object of that name in hierarchy order,
// active or not, and `Name/Child/#i` goes down from it (a child by its first name, or by index); a path
// that starts with "/" starts from the roots, for objects that no name finds first (a level built from a
// template of the same names).
class ObjectPaths {
public:
    explicit ObjectPaths(Game& game) : game_(game) {
        walkAll(game, [&](const Object& o) { first_.try_emplace(o.name(), &o); });
        for (const Object* r : game.roots())
            if (!r->destroyed()) roots_.push_back(r);
    }

    // The shortest path to `o` (a bare name when it finds `o`), or, `full`, the path from the highest
    // ancestor that a name finds (from the roots when none does). Quoted when it holds blanks; "(no path)"
    // follows one that cannot work (a name with a "/" in it).
    std::string of(const Object& o, bool full) const {
        std::vector<const Object*> chain;
        for (const Object* a = &o; a; a = a->parent()) chain.push_back(a);  // o … root
        std::string path;
        for (size_t k = 0; k < chain.size() && path.empty(); ++k) {
            size_t at = full ? chain.size() - 1 - k : k;  // from the root down, or from o up
            if (anchors(*chain[at])) path = chain[at]->name() + below(chain, at);
        }
        if (!path.empty() && game_.findAny(path) == &o) return listed(path);
        path = "/" + rootSegment(*chain.back()) + below(chain, chain.size() - 1);
        if (runner::objectFromRoots(game_, std::string_view(path).substr(1)) == &o) return listed(path);
        return listed(o.path()) + " (no path)";
    }

private:
    // A name that starts a path: it finds this very object and reads as a plain name.
    bool anchors(const Object& a) const {
        const std::string& n = a.name();
        if (n.empty() || n[0] == '@' || n[0] == '#' || n[0] == '/' || n.rfind("tag:", 0) == 0) return false;
        if (n.find('/') != std::string::npos) return false;
        auto it = first_.find(n);
        return it != first_.end() && it->second == &a;
    }
    // "/Child/#2/..." from chain[at] down to chain[0].
    static std::string below(const std::vector<const Object*>& chain, size_t at) {
        std::string s;
        for (size_t i = at; i-- > 0;) s += "/" + segment(*chain[i]);
        return s;
    }
    static bool plain(const std::string& n) {
        return !n.empty() && n[0] != '#' && n.find('/') == std::string::npos;
    }
    // A step from the parent: the child's name when it is the first child of that name, else #index.
    static std::string segment(const Object& o) {
        const Object* p = o.parent();
        size_t index = 0;
        bool firstOfName = plain(o.name());
        for (size_t i = 0; i < p->childCount(); ++i) {
            const Object* c = p->child(i);
            if (c == &o) {
                index = i;
                break;
            }
            if (c->name() == o.name()) firstOfName = false;
        }
        return firstOfName ? o.name() : "#" + std::to_string(index);
    }
    std::string rootSegment(const Object& root) const {
        bool firstOfName = plain(root.name());
        size_t index = 0;
        for (size_t i = 0; i < roots_.size(); ++i) {
            if (roots_[i] == &root) {
                index = i;
                break;
            }
            if (roots_[i]->name() == root.name()) firstOfName = false;
        }
        return firstOfName ? root.name() : "#" + std::to_string(index);
    }

    Game& game_;
    std::unordered_map<std::string, const Object*> first_;
    std::vector<const Object*> roots_;
};

// Where a player's tap goes: a full-screen advert takes every tap, a banner the taps on it, and otherwise
// the top-most widget under the finger (or its nearest control ancestor) — what the window's pointer does.
class Taps {
public:
    explicit Taps(Game& game) {
        widgetsInDrawOrder(game, widgets_);
        if (AdDisplay* ads = adDisplay(game)) {
            advert_ = ads->fullScreen().kind != AdFullScreenView::Kind::None;
            for (const AdBannerView& b : ads->banners())
                banners_.push_back(adBannerRect(b, game.canvasSize()));
        }
    }
    bool advertUp() const { return advert_; }

    // A tap somewhere on the control (its centre or one of four points around it) reaches it.
    bool reach(const Control& c) const {
        if (advert_) return false;
        Rect r = c.canvasRect();
        static constexpr float kAt[][2] = {
            {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
        for (auto& f : kAt) {
            Vec2 p{r.x + r.w * f[0], r.y + r.h * f[1]};
            if (p.x < 0 || p.y < 0 || p.x > kCanvasWidth || p.y > kCanvasHeight) continue;
            if (controlAt(p) == &c) return true;
        }
        return false;
    }

private:
    const Control* controlAt(Vec2 p) const {
        for (const Rect& b : banners_)
            if (b.contains(p)) return nullptr;
        for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
            if (!(*it)->raycastTarget || !(*it)->canvasRect().contains(p)) continue;
            for (const Object* o = &(*it)->object(); o; o = o->parent())
                if (const Control* c = o->get<Control>()) return c;
            return nullptr;
        }
        return nullptr;
    }

    std::vector<Widget*> widgets_;
    std::vector<Rect> banners_;
    bool advert_ = false;
};

// A control's state marks: why a player could not use it now.
std::string marks(const Control& c, const Taps& taps) {
    if (!c.object().activeInHierarchy()) return " (inactive)";
    if (!c.enabled()) return " (disabled)";
    if (!c.interactable) return " (not interactable)";
    if (!taps.reach(c)) return taps.advertUp() ? " (under a full-screen advert)" : " (covered)";
    return "";
}

}  // namespace

Object* runner::objectFromRoots(const Game& game, std::string_view path) {
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    const Object* root = nullptr;
    long long index = -1;
    bool byIndex = head.size() > 1 && head[0] == '#' && runner::parseInt(head.substr(1), index) && index >= 0;
    long long i = 0;
    for (const Object* r : game.roots()) {
        if (r->destroyed()) continue;
        if (byIndex ? i == index : r->name() == head) {
            root = r;
            break;
        }
        ++i;
    }
    if (!root) return nullptr;
    return const_cast<Object*>(rest.empty() ? root : root->find(rest));
}

void ScenarioRunner::printObjects(const Object* below) {
    ObjectPaths paths(game_);
    auto line = [&](const Object& o) {
        std::string s = paths.of(o, true);
        if (!o.activeInHierarchy()) s += " (inactive)";
        std::string comps;
        for (const auto& c : o.components()) {
            if (c->destroyed()) continue;
            comps += (comps.empty() ? "  " : ", ") + c->classInfo().name();
            if (!c->enabled()) comps += " (disabled)";
        }
        say(s + comps);
    };
    if (below)
        walk(*below, line);
    else
        walkAll(game_, line);
}

void ScenarioRunner::printButtons() {
    Taps taps(game_);
    if (taps.advertUp()) return;  // the player's taps go to the advert
    ObjectPaths paths(game_);
    walkAll(game_, [&](const Object& o) {
        for (const auto& c : o.components()) {
            auto* b = dynamic_cast<const Button*>(c.get());
            if (!b || b->destroyed() || b->refusal() || !taps.reach(*b)) continue;
            std::string s = paths.of(o, false);
            if (const Text* t = o.getInChildren<Text>())
                s += " " + quotedText(t->text);
            else if (!b->sprite.empty())
                s += " (icon " + b->sprite + ")";
            else
                s += " (no label)";
            say(s);
        }
    });
}

void ScenarioRunner::printControls() {
    Taps taps(game_);
    ObjectPaths paths(game_);
    walkAll(game_, [&](const Object& o) {
        for (const auto& c : o.components()) {
            if (c->destroyed()) continue;
            std::string s;
            if (auto* sl = dynamic_cast<const Slider*>(c.get())) {
                s = "slider " + paths.of(o, false) + " " + formatReal(sl->value) + " range " +
                    formatReal(sl->minValue) + ".." + formatReal(sl->maxValue) +
                    (sl->wholeNumbers ? " whole numbers" : "");
            } else if (auto* t = dynamic_cast<const Toggle*>(c.get())) {
                s = "toggle " + paths.of(o, false) + (t->isOn ? " true" : " false");
            } else if (auto* d = dynamic_cast<const Dropdown*>(c.get())) {
                s = "dropdown " + paths.of(o, false) + " " + std::to_string(d->value) + " options";
                for (const std::string& option : d->options) s += " " + quotedText(option);
            } else if (auto* f = dynamic_cast<const InputField*>(c.get())) {
                s = "input " + paths.of(o, false) + " " + quotedText(f->text);
                if (f->contentType == ContentType::Integer) s += " integer";
                if (f->contentType == ContentType::Decimal) s += " decimal";
                if (f->characterLimit > 0) s += " limit " + std::to_string(f->characterLimit);
            } else {
                continue;
            }
            say(s + marks(static_cast<const Control&>(*c), taps));
        }
    });
}

void ScenarioRunner::printVolumes() {
    ObjectPaths paths(game_);
    walkAll(game_, [&](const Object& o) {
        if (!o.activeInHierarchy()) return;
        bool trigger = false;
        for (const auto& c : o.components())
            if (auto* col = dynamic_cast<const Collider*>(c.get());
                col && !col->destroyed() && col->enabled())
                trigger |= col->isTrigger;
        bool tagged = o.tag() != "Untagged";
        if (!trigger && !tagged) return;
        std::string s = paths.of(o, false);
        if (trigger) s += " trigger";
        if (tagged) s += " tag:" + listed(o.tag());
        say(s);
    });
}

void ScenarioRunner::printScenes() {
    for (const std::string& name : SceneRegistry::names()) say(listed(name));
}

void ScenarioRunner::printKeys() {
    for (size_t i = 1; i < size_t(Key::Count); ++i) {
        auto k = static_cast<Key>(i);
        std::string s = keyName(k);
        if (k == Key::Escape) s += " (also Back, Esc)";
        if (k == Key::Enter) s += " (also Return)";
        if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') s += " (also Alpha" + s + ")";
        say(s);
    }
}

void ScenarioRunner::printPrefs() {
    for (const auto& [key, value] : game_.store().entries()) say(listed(key) + " " + std::to_string(value));
}

}  // namespace gb
