// campaign/autopilot_speeds.h — the speeds the autopilot plans along a level's line while the layout is
// built: how fast it takes a bend, a lane change or a slope, and how early it brakes for a slower stretch.
// Speeds are m/s; 0 on a point means "as fast as the vehicle likes".
#pragma once

#include <vector>

#include "campaign/level_path.h"

namespace gb::autopilot {

// Through a bend of `radius` m: the slower of the piece's own speed (`own`, 0 for none) and what the bend
// allows.
float bendSpeed(float radius, float own);
// A change of lane of `sideways` m over `length` m of road, at a speed the steering can follow.
float weaveSpeed(float length, float sideways, float own);
// Up a ramp or down a descent: a light, fast car leaves a crest flying, so slopes are taken at a speed that
// still clears every gap of the campaign but keeps the car level in the air.
float slopeSpeed(float own);
// The line's last point is already at most `speed` (the piece that follows begins slower).
void slowDownBefore(std::vector<PathPoint>& line, float speed);
// Lowers the speeds ahead of every slower point, so the autopilot (which looks one point ahead) starts
// braking early enough for a bend, a weave or a narrow bridge.
void planBraking(std::vector<PathPoint>& line);

}  // namespace gb::autopilot
