// platform/ui/pointer.h — taps, drags and keys reach the widgets as a player's would.
//
// A System of the game (stepped in beforeFrame, after the frame's input is applied), so any backend that
// queues touches into gb::Input gets working controls; the window queues the mouse as touch 0.
// The pointer finds the control under a touch and the control with the keyboard; what a touch or a key does
// is the control's own (Control's pointer and key methods, controls.h):
//   Buttons: a touch going down presses the control under it, lifting it releases it and clicks when the
//            finger is still over the button (hold buttons deliver their press and release bindings).
//   Sliders: follow the finger while it is down.  Toggles: flip when tapped.
//   Dropdowns: a tap opens the list; a tap on an option picks it, anywhere else closes it (and is used up).
//   Input fields: a tap focuses; typed text, Backspace, and Enter or Escape (ends the edit) go to it.
//   The keyboard: Tab moves the focus through the controls; Left/Right move a focused slider, Up/Down a
//   focused dropdown, Space or Enter flips a focused toggle or clicks a focused button.
// Layers drawn above every canvas (the ad SDKs' banners and full-screen adverts, see
// platform/imgui/ad_taps.h) are asked first and may take a touch whole. Refused actions (inactive, not
// interactable) log the control's one line, as Control::accepts says.
#pragma once

#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/handle.h"
#include "platform/ui/controls.h"

namespace gb {

class Widget;

// Something above the canvases that takes touches first.
class PointerLayer {
public:
    virtual ~PointerLayer() = default;
    // A touch goes down at `p`: true when the layer takes it, whole (it then gets the touch's end, with the
    // `tag` it set here); false lets it through to the widgets.
    virtual bool began(Vec2 p, int& tag) = 0;
    virtual void ended(int tag, Vec2 p, bool cancelled) = 0;
};

class UiPointer : public System {
public:
    // `layer` (may be null) is asked before the widgets; it must outlive the pointer.
    explicit UiPointer(Game& game, PointerLayer* layer = nullptr);
    ~UiPointer() override;
    UiPointer(const UiPointer&) = delete;
    UiPointer& operator=(const UiPointer&) = delete;

    void beforeFrame(Game& game) override;
    void sceneUnloaded(Game&) override;
    // For the controls: moves the keyboard to `c` (nullptr: nowhere), ending the old one's edit.
    void setFocus(Control* c);
    // For the controls: `c`'s popup (a dropdown's list) is open and takes the next tap; nullptr: none is.
    void setPopup(Control* c) { popup_ = Handle<Control>(c); }

private:
    struct Active {
        int id;
        Handle<Control> control;
        bool usedUp;         // the touch went to the layer or closed a popup
        bool layer = false;  // it went to the layer, with the layer's own tag
        int tag = 0;
    };
    void began(Game& game, int id, Vec2 p);
    void ended(Active& a, Vec2 p, bool cancelled);
    void keys(Game& game);

    Game& game_;
    PointerLayer* layer_;
    std::vector<Active> active_;
    Handle<Control> focus_;
    Handle<Control> popup_;
    std::vector<Widget*> widgets_;
};

}  // namespace gb
