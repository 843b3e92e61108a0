// platform/ui/controls.h — buttons, sliders, toggles, dropdowns and input fields.
//
// Each control acts "as a player would" through its act*() operations: nothing happens when its object is
// inactive, it is not interactable, or a full-screen advert covers the game; the refusal is one log line.
// The set*() operations change the value from code (and fire the value-changed bindings, as in a scene
// editor's runtime).
// Each control also takes its own pointer and key input: the pointer handling (UiPointer, pointer.h) only
// finds the control under a touch or with the keyboard and calls the methods below, so a new kind of
// control is one class.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/binding.h"
#include "platform/ui/widget.h"

namespace gb {

class Input;
class UiPointer;

class Control : public Widget {
public:
    bool interactable = true;
    // Why a player's action would be refused right now, or nullptr when it would be taken.
    const char* refusal() const;
    // Logs the refusal of `action` (one line) and returns false, or returns true.
    bool accepts(const char* action) const;

    // Player input, as the pointer hands it over (canvas points).
    // A tap gives the control the keyboard (buttons keep it where it was, only ending an edit).
    virtual bool takesFocus() const { return true; }
    virtual void focusGained() {}
    // The keyboard leaves the control, or a button is tapped while it has it: an edit in progress ends.
    virtual void endEdit() {}
    // A touch goes down on the control; moves while down; lifts (`inside`: over the control, not cancelled;
    // a touch the input dropped lifts outside).
    virtual void pointerDown(UiPointer&, Vec2) {}
    virtual void pointerMoved(Vec2) {}
    virtual void pointerUp(UiPointer&, Vec2, bool /*inside*/) {}
    // The frame's keys while the control has the keyboard and would take a player's action.
    virtual void keys(UiPointer&, const Input&) {}
    // A popup of the control's own (a dropdown's list) is open: the next tap goes to popupTap, which closes
    // it. (popupOpen() is the widget's, widget.h.)
    virtual void popupTap(Vec2) {}

    // The scenario runner's command that sets this control as a player would ("slider", "toggle",
    // "dropdown", "type"; nullptr: none), and the setting from that command's text: empty when it was
    // acted on (a refusal is the usual log line), else the script error (e.g. "slider wants a number").
    virtual const char* setCommand() const { return nullptr; }
    virtual std::string setFromText(const std::string&) { return {}; }
};

class Button : public Control {
    GB_COMPONENT(Button)
    static void describe(ClassInfo& c);

    std::vector<Binding> onClick;
    std::vector<Binding> onPress;    // hold buttons: when the finger goes down (e.g. nitro on)
    std::vector<Binding> onRelease;  // and when it lifts (nitro off)
    Color color = Color::hex(0x2d6cdf);
    Color pressedColor = Color::hex(0x1d4fa8);
    Color disabledColor = Color::hex(0x7a7a7a, 0.8f);
    std::string sprite;  // optional icon drawn on the button
    float cornerRadius = 18;

    // A tap: press, release, click. Returns false when refused.
    bool click();
    // The finger goes down / lifts (release over the button also clicks when `clickOnRelease`).
    bool press();
    void release(bool clickOnRelease = true);
    bool held() const { return held_; }
    void setInteractable(bool on) { interactable = on; }
    void OnDisable() override;

    bool takesFocus() const override { return false; }
    void pointerDown(UiPointer&, Vec2) override { press(); }
    void pointerUp(UiPointer&, Vec2, bool inside) override { release(inside); }
    void keys(UiPointer&, const Input& in) override;
    void paint(Painter& p) const override;

private:
    bool held_ = false;
};

class Slider : public Control {
    GB_COMPONENT(Slider)
    static void describe(ClassInfo& c);

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    std::vector<Binding> onValueChanged;  // passValue bindings get the new value
    Color fillColor = Color::hex(0x2d6cdf);

    void setValue(float v);  // clamped (and rounded for wholeNumbers); fires when it changed
    bool actSetValue(float v) { return accepts("slider") && (setValue(v), true); }

    void pointerDown(UiPointer&, Vec2 p) override;
    void pointerMoved(Vec2 p) override;
    void keys(UiPointer&, const Input& in) override;
    void paint(Painter& p) const override;
    const char* setCommand() const override { return "slider"; }
    std::string setFromText(const std::string& text) override;
};

class Toggle : public Control {
    GB_COMPONENT(Toggle)
    static void describe(ClassInfo& c);

    bool isOn = false;
    std::vector<Binding> onValueChanged;
    Color onColor = Color::hex(0x2fbf4a), offColor = Color::hex(0x5a5a5a);
    Color backColor = Color::clear();  // a rounded plate under the box and the label (alpha 0: none)

    void setIsOn(bool on);
    bool actSetIsOn(bool on) { return accepts("toggle") && (setIsOn(on), true); }

    void pointerUp(UiPointer&, Vec2, bool inside) override;
    void keys(UiPointer&, const Input& in) override;
    void paint(Painter& p) const override;
    const char* setCommand() const override { return "toggle"; }
    std::string setFromText(const std::string& text) override;
};

class Dropdown : public Control {
    GB_COMPONENT(Dropdown)
    static void describe(ClassInfo& c);

    std::vector<std::string> options;
    int value = 0;
    bool expanded = false;  // the option list is open (drawn by the window)
    std::vector<Binding> onValueChanged;

    void setValue(int index);  // clamped to the options; fires when it changed
    bool actSetValue(int index) { return accepts("dropdown") && (setValue(index), true); }

    void pointerUp(UiPointer& ui, Vec2, bool inside) override;
    void keys(UiPointer& ui, const Input& in) override;
    bool popupOpen() const override { return expanded; }
    void popupTap(Vec2 p) override;
    void paint(Painter& p) const override;
    void paintPopup(Painter& p) const override;
    const char* setCommand() const override { return "dropdown"; }
    std::string setFromText(const std::string& text) override;  // an option's index or its text
};

enum class ContentType : uint8_t { Standard, Integer, Decimal };

class InputField : public Control {
    GB_COMPONENT(InputField)
    static void describe(ClassInfo& c);

    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0 = none
    ContentType contentType = ContentType::Standard;
    bool focused = false;
    std::vector<Binding> onValueChanged;  // passValue bindings get the text
    std::vector<Binding> onEndEdit;

    // Replaces the text as typed (characters the content type forbids are dropped), then ends the edit.
    void setText(std::string t);
    bool actType(const std::string& t) { return accepts("type") && (setText(t), true); }
    std::string filter(const std::string& t) const;

    void focusGained() override { focused = true; }
    void endEdit() override;
    void pointerUp(UiPointer& ui, Vec2, bool inside) override;
    void keys(UiPointer& ui, const Input& in) override;
    void paint(Painter& p) const override;
    const char* setCommand() const override { return "type"; }
    std::string setFromText(const std::string& text) override {
        actType(text);
        return {};
    }
};

}  // namespace gb
