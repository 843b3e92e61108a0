// platform/app/window_pointer.h — taps, drags and keys reach the widgets as a player's would.
//
// A System of the game (stepped in beforeFrame, after the frame's input is applied), so any backend that
// queues touches into gb::Input gets working controls; the window queues the mouse as touch 0.
//   Buttons: a touch going down presses the control under it, lifting it releases it and clicks when the
//            finger is still over the button (hold buttons deliver their press and release bindings).
//   Sliders: follow the finger while it is down.  Toggles: flip when tapped.
//   Dropdowns: a tap opens the list; a tap on an option picks it, anywhere else closes it (and is used up).
//   Input fields: a tap focuses; typed text, Backspace, and Enter or Escape (ends the edit) go to it.
//   The keyboard: Tab moves the focus through the controls; Left/Right move a focused slider, Up/Down a
//   focused dropdown, Space or Enter flips a focused toggle or clicks a focused button.
// While a full-screen advert is on screen every tap goes to it: its close button closes it (early: the
// reward is forfeited) or finishes it once played to the end, a tap elsewhere is its call to action; a splash
// closes on any tap. A tap on a banner clicks that banner and reaches nothing below it. Refused actions
// (inactive, not interactable) log the control's one line, as Control::accepts says.
#pragma once

#include <vector>

#include "platform/engine/game.h"
#include "platform/engine/handle.h"
#include "platform/ui/controls.h"

namespace gb {

class Control;
class Dropdown;
class InputField;

class UiPointer : public System {
public:
    explicit UiPointer(Game& game);
    ~UiPointer() override;
    UiPointer(const UiPointer&) = delete;
    UiPointer& operator=(const UiPointer&) = delete;

    void beforeFrame(Game& game) override;
    void sceneUnloaded(Game&) override;
    // The control that has the keyboard (last tapped or reached with Tab), or nullptr.
    Control* focus() const { return focus_.get(); }

private:
    struct Active {
        int id;
        Handle<Control> control;
        bool advert;      // the touch began on a full-screen advert or closed a dropdown: used up
        int banner = -1;  // the touch began on this banner (index into the display's banners)
    };
    void began(Game& game, int id, Vec2 p);
    void moved(Active& a, Vec2 p);
    void ended(Game& game, Active& a, Vec2 p, bool cancelled);
    void keys(Game& game);
    void setFocus(Control* c);
    void endEdit();

    Game& game_;
    std::vector<Active> active_;
    Handle<Control> focus_;
    Handle<Dropdown> open_;
    std::vector<class Widget*> widgets_;
};

}  // namespace gb
