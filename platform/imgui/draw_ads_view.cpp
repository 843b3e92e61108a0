// Drawing what the ad SDKs show: banner cards, and a full-screen advert above everything.
#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "platform/engine/game.h"
#include "platform/imgui/draw.h"
#include "platform/imgui/draw_ads.h"
#include "platform/imgui/draw_icons.h"

namespace gb {

namespace {
struct Box {
    ImVec2 min, max;
};
// Canvas y grows upwards and window y downwards, so the rectangle's top left canvas corner (x, y +
// h) becomes min and its bottom right (x + w, y) becomes max, the order ImGui's rectangle calls
// expect.
Box win(const Letterbox& l, Rect r) {
    Vec2 a = l.toWindow({r.x, r.y + r.h}), b = l.toWindow({r.x + r.w, r.y});
    return {{a.x, a.y}, {b.x, b.y}};
}
const char* kindName(AdFullScreenView::Kind k) {
    switch (k) {
        case AdFullScreenView::Kind::Interstitial:
            return "Advertisement";
        case AdFullScreenView::Kind::RewardedVideo:
            return "Rewarded video";
        case AdFullScreenView::Kind::Splash:
            return "Sponsored";
        default:
            return "";
    }
}
}  // namespace

void UiDrawer::drawAds(ImDrawList* dl, Game& game, const Letterbox& box) {
    AdDisplay* ads = adDisplay(game);
    if (!ads) return;
    const float s = box.scale;
    for (const AdBannerView& b : ads->banners()) {
        Rect cr = adBannerRect(b, box.canvasSize());
        // Both forms are kept: cr in canvas units sets the text sizes, r in window pixels sets the
        // positions.
        Box r = win(box, cr);
        dl->AddRectFilled(r.min, r.max, IM_COL32(250, 250, 246, 255));
        dl->AddRect(r.min, r.max, IM_COL32(120, 120, 120, 255), 0, 0, std::max(1.f, 3 * s));
        float h = r.max.y - r.min.y;
        // The badge is in pixels but drawText takes canvas sizes, hence the division by s below. A
        // 150-unit banner at scale 0.5 is 75 px high: badge = min(33.75, 35) = 33.75 px, and its
        // text is 33.75 / 0.5 * 0.6 = 40.5 units.
        float badge = std::min(h * 0.45f, 70 * s);
        dl->AddRectFilled({r.min.x + 4, r.min.y + 4}, {r.min.x + 4 + badge * 1.4f, r.min.y + 4 + badge},
                          IM_COL32(255, 196, 0, 255), 4 * s);
        drawText(dl, "Ad", badge / s * 0.6f, true, IM_COL32(40, 30, 0, 255), r.min.x + 4, r.min.y + 4,
                 r.min.x + 4 + badge * 1.4f, r.min.y + 4 + badge, 1, s);
        std::string line = b.label.empty() ? std::string("Advertisement") : b.label;
        // Follows the banner's height up to a cap: 150 units give 48, and from 175 units upwards
        // the size stays 56.
        float size = std::min(56.f, cr.h * 0.32f);
        drawText(dl, line, size, true, IM_COL32(30, 30, 40, 255), r.min.x + badge * 1.6f, r.min.y,
                 r.max.x - 8 * s, r.max.y, 1, s);
        // The network line needs a banner taller than 100 points (300 units), so a 50-point strip
        // leaves it out.
        if (cr.h > 300)
            drawText(dl, b.network, 30, false, IM_COL32(110, 110, 110, 255), r.min.x, r.max.y - 60 * s,
                     r.max.x, r.max.y - 8 * s, 1, s);
    }

    // Fetched and drawn after the banners, so that the full-screen advert covers them.
    AdFullScreenView v = ads->fullScreen();
    if (v.kind == AdFullScreenView::Kind::None) return;
    Box full = win(box, adCardRect(box.canvasSize()));
    dl->AddRectFilled(full.min, full.max, IM_COL32(12, 14, 22, 240));
    // The card: a coloured stage with the advertiser's line.
    Rect stage{280, 260, 2000, 920};
    Box st = win(box, stage);
    dl->AddRectFilledMultiColor(st.min, st.max, IM_COL32(60, 90, 200, 255), IM_COL32(120, 60, 190, 255),
                                IM_COL32(200, 80, 120, 255), IM_COL32(40, 140, 200, 255));
    drawText(dl, kindName(v.kind), 54, false, IM_COL32(255, 255, 255, 200), st.min.x, st.min.y + 30 * s,
             st.max.x, st.min.y + 130 * s, 1, s);
    drawText(dl, v.label.empty() ? std::string("Play now!") : v.label, 110, true,
             IM_COL32(255, 255, 255, 255), st.min.x + 60 * s, st.min.y, st.max.x - 60 * s, st.max.y, 1, s);
    char line[96];
    // Stops at zero when the advert has run past its length, which switches the text below to the
    // earned message.
    double left = std::max(0.0, v.length - v.elapsed);
    if (v.kind == AdFullScreenView::Kind::RewardedVideo) {
        // Rounding up keeps the countdown from showing 0 before the end: 4.2 s left reads 5, and
        // 0.1 s left still reads 1.
        if (left > 0)
            std::snprintf(line, sizeof line, "Reward in %d s", static_cast<int>(std::ceil(left)));
        else
            std::snprintf(line, sizeof line, "Reward earned - close to collect");
        // A video without a length counts as fully played, which also avoids dividing by zero.
        float f = v.length > 0 ? static_cast<float>(std::clamp(v.elapsed / v.length, 0.0, 1.0)) : 1.f;
        // y grows upwards, so this lies under the stage: from 220 to 244, leaving a gap of 16
        // units below the stage's edge at 260.
        Box bar = win(box, {stage.x, stage.y - 40, stage.w, 24});
        dl->AddRectFilled(bar.min, bar.max, IM_COL32(60, 60, 70, 255));
        dl->AddRectFilled(bar.min, {bar.min.x + (bar.max.x - bar.min.x) * f, bar.max.y},
                          IM_COL32(255, 196, 0, 255));
    } else if (v.kind == AdFullScreenView::Kind::Splash) {
        std::snprintf(line, sizeof line, "Tap to continue");
    } else {
        // The name goes through "%s" so that a percent sign in it is not read as a format; names
        // beyond 95 characters are cut to fit the buffer.
        std::snprintf(line, sizeof line, "%s", v.network.c_str());
    }
    Box foot = win(box, {0, 60, 2560, 140});
    drawText(dl, line, 56, false, IM_COL32(235, 235, 240, 255), foot.min.x, foot.min.y, foot.max.x,
             foot.max.y, 1, s);
    // A splash closes wherever it is tapped, so it gets no button.
    if (v.closable && v.kind != AdFullScreenView::Kind::Splash) {
        // The same rectangle that adTapAction tests, so the drawn button and its tap area move
        // together. The circle is inscribed in that square, whose corners also take taps.
        Box c = win(box, adCloseRect(box.canvasSize()));
        ImVec2 mid{(c.min.x + c.max.x) / 2, (c.min.y + c.max.y) / 2};
        float rad = (c.max.x - c.min.x) / 2;
        dl->AddCircleFilled(mid, rad, IM_COL32(240, 240, 240, 235), 32);
        drawIcon(dl, "close", {c.min.x + rad * 0.5f, c.min.y + rad * 0.5f},
                 {c.max.x - rad * 0.5f, c.max.y - rad * 0.5f}, IM_COL32(30, 30, 30, 255));
    }
}

}  // namespace gb
