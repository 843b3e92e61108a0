// platform/imgui/ad_taps.h — the ad SDKs' adverts take their taps where the drawer shows them.
//
// The pointer's top layer (UiPointer, platform/ui/pointer.h): while a full-screen advert is on screen every
// tap goes to it: its close button closes it (early: the reward is forfeited) or finishes it once played to
// the end, a tap elsewhere is its call to action; a splash closes on any tap. A tap on a banner clicks that
// banner and reaches nothing below it. What a tap does is decided when it lifts; a cancelled touch does
// nothing.
#pragma once

#include "platform/ui/pointer.h"

namespace gb {

class Game;

class AdTaps : public PointerLayer {
public:
    explicit AdTaps(Game& game) : game_(game) {}
    bool began(Vec2 p, int& tag) override;
    void ended(int tag, Vec2 p, bool cancelled) override;

private:
    Game& game_;
};

}  // namespace gb
