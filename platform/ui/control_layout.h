// platform/ui/control_layout.h — where the parts of a control sit inside its rectangle, shared by the
// pointer handling and the drawer so that what is drawn is what is hit: a dropdown's open list, a slider's
// track.
#pragma once

#include "platform/engine/math.h"

namespace gb {

class Dropdown;
class Slider;

// Option `i` of an open dropdown: rows as high as the dropdown, below it (above it when the list would leave
// the canvas at the bottom).
Rect dropdownOptionRect(const Dropdown& d, int i);
// The slider's value for a pointer at canvas x (the track spans the rectangle less half a knob at each end).
float sliderValueAt(const Slider& s, float canvasX);
// Where the slider's knob centre is, 0 … 1 along the track.
float sliderFraction(const Slider& s);

}  // namespace gb
