/*
 * Turns the frame's touches and keys into presses, drags, edits and advert taps. beforeFrame
 * matches each touch by id with an entry in active_: a new id goes to began, a moved one to moved,
 * and a lifted one leaves the list and goes to ended. What began decides, whether the touch is
 * used up or which control it holds, governs the rest of that touch. Keys run after the touches
 * and act on focus_, while open_ remembers the dropdown whose list is showing.
 */
#include "platform/app/window_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_display.h"
#include "platform/imgui/draw_ads.h"
#include "platform/imgui/draw_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/hit_test.h"

namespace gb {

UiPointer::UiPointer(Game& game) : game_(game) {
    game_.addSystem(this);
}

UiPointer::~UiPointer() {
    game_.removeSystem(this);
}

// Drops what refers to the old scene's widgets. A finger still down has no entry afterwards, so
// the next beforeFrame treats it as a new touch.
void UiPointer::sceneUnloaded(Game&) {
    active_.clear();
    focus_.reset();
    open_.reset();
}

// Moves the keyboard to c, or to nothing for null. The old field's edit is ended before the new
// one is marked, so two fields are not left editing together.
void UiPointer::setFocus(Control* c) {
    Control* old = focus_.get();
    if (old == c) return;
    if (auto* in = dynamic_cast<InputField*>(old); in && in->focused) in->setText(in->text);  // ends the edit
    focus_ = Handle<Control>(c);
    if (auto* in = dynamic_cast<InputField*>(c)) in->focused = true;
}

void UiPointer::endEdit() {
    if (auto* in = dynamic_cast<InputField*>(focus_.get()); in && in->focused) in->setText(in->text);
}

// Tries the targets from the top down: full-screen advert, banners, open dropdown list, then
// controls. Each path must add an entry to active_, because beforeFrame takes the last element as
// this touch's.
void UiPointer::began(Game& game, int id, Vec2 p) {
    AdDisplay* ads = adDisplay(game);
    if (ads && ads->fullScreen().kind != AdFullScreenView::Kind::None) {
        active_.push_back({id, {}, true});  // the advert takes the tap when it lifts
        return;
    }
    if (ads) {
        std::vector<AdBannerView> banners = ads->banners();
        // Runs backwards so that where banners overlap, the later one in the list wins.
        for (int i = static_cast<int>(banners.size()) - 1; i >= 0; --i)
            if (adBannerRect(banners[static_cast<size_t>(i)], game.canvasSize()).contains(p)) {
                active_.push_back({id, {}, true, i});
                return;
            }
    }
    if (Dropdown* dd = open_.get(); dd && dd->expanded) {
        for (int i = 0; i < static_cast<int>(dd->options.size()); ++i)
            if (dropdownOptionRect(*dd, i).contains(p)) {
                dd->actSetValue(i);
                dd->expanded = false;
                active_.push_back({id, {}, true});
                open_.reset();
                return;
            }
        dd->expanded = false;  // a tap anywhere else closes the list and is used up
        open_.reset();
        active_.push_back({id, {}, true});
        return;
    }
    Control* c = controlAt(game, p);
    active_.push_back({id, Handle<Control>(c), false});
    if (!c) {
        setFocus(nullptr);
        return;
    }
    // A tapped button does not take the focus. The running text edit ends before press, so
    // whatever the press triggers finds the text already set.
    if (!dynamic_cast<Button*>(c))
        setFocus(c);
    else
        endEdit();
    if (auto* b = dynamic_cast<Button*>(c))
        b->press();
    else if (auto* s = dynamic_cast<Slider*>(c))
        s->actSetValue(sliderValueAt(*s, p.x));
}

// Only sliders follow a drag. The refusal is tested here on each move, and a refusing slider is
// left as it is.
void UiPointer::moved(Active& a, Vec2 p) {
    if (auto* s = dynamic_cast<Slider*>(a.control.get()); s && !s->refusal())
        s->setValue(sliderValueAt(*s, p.x));
}

void UiPointer::ended(Game& game, Active& a, Vec2 p, bool cancelled) {
    if (a.advert) {
        AdDisplay* ads = adDisplay(game);
        if (!ads || cancelled) return;
        if (a.banner >= 0) {
            std::vector<AdBannerView> banners = ads->banners();
            // The banner list may have changed since the touch began, so the index is checked
            // again, and the finger must also lift over the banner.
            if (a.banner < static_cast<int>(banners.size()) &&
                adBannerRect(banners[static_cast<size_t>(a.banner)], game.canvasSize()).contains(p))
                ads->clickBanner(static_cast<size_t>(a.banner));
            return;
        }
        std::string_view act = adTapAction(ads->fullScreen(), p, game.canvasSize());
        if (act == "close")
            ads->close();
        else if (act == "finish")
            ads->finish();
        else if (act == "click")
            ads->click();
        return;
    }
    Control* c = a.control.get();
    if (!c) return;
    // Sliding off a control before lifting, or a cancelled touch, counts as outside: a button is
    // still released, but without a click, and the other controls do nothing.
    bool inside = !cancelled && c->canvasRect().contains(p);
    if (auto* b = dynamic_cast<Button*>(c)) {
        b->release(inside);
    } else if (auto* t = dynamic_cast<Toggle*>(c)) {
        if (inside) t->actSetIsOn(!t->isOn);
    } else if (auto* d = dynamic_cast<Dropdown*>(c)) {
        if (inside && d->accepts("dropdown") && !d->options.empty()) {
            d->expanded = true;
            open_ = Handle<Dropdown>(d);
        }
    } else if (auto* in = dynamic_cast<InputField*>(c)) {
        if (inside && !in->accepts("type")) setFocus(nullptr);
    }
}

void UiPointer::keys(Game& game) {
    const Input& in = game.input();
    if (in.keyDown(Key::Tab)) {
        widgetsInDrawOrder(game, widgets_);
        std::vector<Control*> order;
        for (Widget* w : widgets_)
            if (auto* c = dynamic_cast<Control*>(w); c && !c->refusal()) order.push_back(c);
        if (!order.empty()) {
            // Focus goes to the next control in draw order and wraps round: with A, B and C, Tab
            // on C gives A. With no focus, or one not in the list, it starts at the front.
            auto it = std::find(order.begin(), order.end(), focus_.get());
            setFocus(it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1));
        }
        return;
    }
    Control* c = focus_.get();
    if (!c) return;
    if (c->refusal()) return;
    if (auto* field = dynamic_cast<InputField*>(c)) {
        if (!field->focused) return;
        std::string text = field->text;
        if (!in.typedText().empty()) text += in.typedText();
        if (in.keyDown(Key::Backspace) && !text.empty()) {
            // Steps back over UTF-8 continuation bytes to the lead byte. For "é", bytes C3 A9, n
            // moves from A9 to C3 and both are erased.
            size_t n = text.size() - 1;
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
                --n;  // whole UTF-8 character
            text.erase(n);
        }
        std::string filtered = field->filter(text);
        // Listeners hear of a change only when the filtered text differs. The text is assigned
        // directly because setText would end the edit.
        if (filtered != field->text) {
            field->text = filtered;
            fireAll(field->onValueChanged, Arg{field->text});
        }
        if (in.keyDown(Key::Enter) || in.keyDown(Key::Escape)) setFocus(nullptr);
    } else if (auto* s = dynamic_cast<Slider*>(c)) {
        // A whole-number slider moves by 1, others by a twentieth of the range: 0.05 for 0 to 1.
        float step = s->wholeNumbers ? 1.f : (s->maxValue - s->minValue) / 20.f;
        if (in.keyDown(Key::Left)) s->setValue(s->value - step);
        if (in.keyDown(Key::Right)) s->setValue(s->value + step);
    } else if (auto* t = dynamic_cast<Toggle*>(c)) {
        if (in.keyDown(Key::Space) || in.keyDown(Key::Enter)) t->setIsOn(!t->isOn);
    } else if (auto* d = dynamic_cast<Dropdown*>(c)) {
        if (in.keyDown(Key::Up)) d->setValue(d->value - 1);
        if (in.keyDown(Key::Down)) d->setValue(d->value + 1);
        if (in.keyDown(Key::Enter)) {
            d->expanded = !d->expanded && !d->options.empty();
            // open_ must follow expanded, since began looks there for the list a tap may hit.
            open_ = d->expanded ? Handle<Dropdown>(d) : Handle<Dropdown>();
        }
    } else if (auto* b = dynamic_cast<Button*>(c)) {
        if (in.keyDown(Key::Enter)) b->click();
    }
}

void UiPointer::beforeFrame(Game& game) {
    for (const Touch& t : game.input().touches()) {
        auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.id == t.id; });
        bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (it == active_.end()) {
            // A touch seen for the first time; one that began and lifted within a frame is a whole tap.
            began(game, t.id, t.position);
            it = active_.end() - 1;
        } else if (t.phase == TouchPhase::Moved) {
            moved(*it, t.position);
        }
        if (ending) {
            // Copied because erase invalidates the iterator, and the entry is gone before any
            // handler that ended triggers can run.
            Active a = *it;
            active_.erase(it);
            ended(game, a, t.position, t.phase == TouchPhase::Canceled);
        }
    }
    // Touches the input no longer lists (a backend that dropped them) are let go without a click.
    std::erase_if(active_, [&](const Active& a) {
        const auto& ts = game.input().touches();
        bool gone = std::none_of(ts.begin(), ts.end(), [&](const Touch& t) { return t.id == a.id; });
        if (gone)
            if (auto* b = dynamic_cast<Button*>(a.control.get())) b->release(false);
        return gone;
    });
    // Keys are withheld while the game is modal; touches are still handled above.
    if (!game.modal()) keys(game);
}

}  // namespace gb
