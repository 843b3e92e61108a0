/*
 * Feeds the frame's touches and keys to the controls. beforeFrame matches each touch by id with
 * active_, which remembers who took it when it went down: the layer, an open popup, the control
 * under it or nothing. That choice holds until the touch ends, so a drag that leaves its control
 * still reports to it. Keys go last, to the control in focus_. Controls call back through setFocus
 * and setPopup while they handle an event.
 */
#include "platform/ui/pointer.h"

#include <algorithm>

#include "platform/ui/hit_test.h"

namespace gb {

UiPointer::UiPointer(Game& game, PointerLayer* layer) : game_(game), layer_(layer) {
    game_.addSystem(this);
}

UiPointer::~UiPointer() {
    game_.removeSystem(this);
}

void UiPointer::sceneUnloaded(Game&) {
    active_.clear();
    focus_.reset();
    popup_.reset();
}

void UiPointer::setFocus(Control* c) {
    Control* old = focus_.get();
    // Focusing the focused control again changes nothing, so a second tap on a field does not end
    // its edit.
    if (old == c) return;
    if (old) old->endEdit();
    focus_ = Handle<Control>(c);
    if (c) c->focusGained();
}

void UiPointer::began(Game& game, int id, Vec2 p) {
    int tag = 0;
    if (layer_ && layer_->began(p, tag)) {
        active_.push_back({id, {}, true, true, tag});
        return;
    }
    if (Control* open = popup_.get(); open && open->popupOpen()) {
        open->popupTap(p);  // on an entry it picks it; anywhere else it only closes the popup: used up
        popup_.reset();
        active_.push_back({id, {}, true});
        return;
    }
    Control* c = controlAt(game, p);
    // Recorded even when no control was hit; otherwise the next frame would take the same touch
    // for a new one.
    active_.push_back({id, Handle<Control>(c), false});
    if (!c) {
        setFocus(nullptr);
        return;
    }
    // A control that takes no focus still ends the running edit, but focus_ stays where it was.
    if (c->takesFocus())
        setFocus(c);
    else if (Control* f = focus_.get())
        f->endEdit();
    c->pointerDown(*this, p);
}

void UiPointer::ended(Active& a, Vec2 p, bool cancelled) {
    if (a.usedUp) {
        if (a.layer && layer_) layer_->ended(a.tag, p, cancelled);
        return;
    }
    Control* c = a.control.get();
    if (!c) return;
    // The release is delivered in any case; only its last argument, the click, depends on where
    // the finger lifted.
    c->pointerUp(*this, p, !cancelled && c->canvasRect().contains(p));
}

void UiPointer::keys(Game& game) {
    const Input& in = game.input();
    if (in.keyDown(Key::Tab)) {
        widgetsInDrawOrder(game, widgets_);
        std::vector<Control*> order;
        for (Widget* w : widgets_)
            if (auto* c = dynamic_cast<Control*>(w); c && !c->refusal()) order.push_back(c);
        if (!order.empty()) {
            // Past the last control, or with the focus on none of them, Tab goes to the first:
            // with three, 3 leads to 1.
            auto it = std::find(order.begin(), order.end(), focus_.get());
            setFocus(it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1));
        }
        return;
    }
    Control* c = focus_.get();
    if (!c || c->refusal()) return;
    c->keys(*this, in);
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
            if (Control* c = it->control.get()) c->pointerMoved(t.position);
        }
        if (ending) {
            // Copied and erased before the control hears of it, so whatever the release sets off
            // no longer finds this touch in active_.
            Active a = *it;
            active_.erase(it);
            ended(a, t.position, t.phase == TouchPhase::Canceled);
        }
    }
    // Touches the input no longer lists (a backend that dropped them) are let go without a click.
    std::erase_if(active_, [&](const Active& a) {
        const auto& ts = game.input().touches();
        bool gone = std::none_of(ts.begin(), ts.end(), [&](const Touch& t) { return t.id == a.id; });
        if (gone)
            if (Control* c = a.control.get()) c->pointerUp(*this, {}, false);
        return gone;
    });
    // A modal state holds back the keys only; touches were handled above.
    if (!game.modal()) keys(game);
}

}  // namespace gb
