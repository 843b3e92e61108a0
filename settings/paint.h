// settings/paint.h — the paint menu's palettes and painting a vehicle model with a player's choice.
//
// A vehicle's pieces say what they are (VehiclePart roles): the paint goes on the "body" pieces and on
// the wheels' "rim" and "spoke" pieces. The choice is stored per vehicle as a palette index ("BodyColor" N,
// "WheelColor" N); an absent or out-of-range index leaves the model in its own colours.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace gb {

class Log;
class Object;
class ProgressStore;

struct PaintPalette {
    std::vector<Color> body;
    std::vector<Color> wheels;
};

// data/paint.json, or a small built-in palette when it cannot be read. A wrong root, a list that is not
// one, or an entry that is not "#rrggbb" is one log line naming the file and key.
PaintPalette loadPaintPalette(Log& log);
// What loadPaintPalette would log, as lines (the start-up check of the data files).
std::vector<std::string> checkPaintData();
// Colours every body piece (or every rim and spoke) under `model`.
void paintBody(Object& model, Color color);
void paintWheels(Object& model, Color color);
// Applies vehicle `vehicle`'s stored choice to `model`.
void applyStoredPaint(Object& model, int vehicle, const ProgressStore& store, const PaintPalette& palette);

}  // namespace gb
