/*
 * Claims touches for adverts in began() and acts on them in ended(), with the integer tag as the
 * only link between the two. Neither keeps advert state: both ask the ad display afresh, so a lift
 * is judged by what is showing then.
 */
#include "platform/imgui/ad_taps.h"

#include <string_view>
#include <vector>

#include "platform/ads/ad_display.h"
#include "platform/imgui/draw_ads.h"

namespace gb {

namespace {
constexpr int kFullScreen = -1;  // the tag of a tap on a full-screen advert; banners are tagged by index
}

bool AdTaps::began(Vec2 p, int& tag) {
    AdDisplay* ads = adDisplay(game_);
    if (!ads) return false;
    if (ads->fullScreen().kind != AdFullScreenView::Kind::None) {
        tag = kFullScreen;  // the advert takes the tap when it lifts
        return true;
    }
    std::vector<AdBannerView> banners = ads->banners();
    // Goes from the last banner to the first, so where two overlap the later one gets the tap.
    for (int i = static_cast<int>(banners.size()) - 1; i >= 0; --i)
        if (adBannerRect(banners[static_cast<size_t>(i)], game_.canvasSize()).contains(p)) {
            tag = i;
            return true;
        }
    return false;
}

void AdTaps::ended(int tag, Vec2 p, bool cancelled) {
    AdDisplay* ads = adDisplay(game_);
    if (!ads || cancelled) return;
    if (tag >= 0) {
        // The list may have shrunk since the touch began, hence the index check; the finger must
        // also lift inside the banner.
        std::vector<AdBannerView> banners = ads->banners();
        if (tag < static_cast<int>(banners.size()) &&
            adBannerRect(banners[static_cast<size_t>(tag)], game_.canvasSize()).contains(p))
            ads->clickBanner(static_cast<size_t>(tag));
        return;
    }
    std::string_view act = adTapAction(ads->fullScreen(), p, game_.canvasSize());
    if (act == "close")
        ads->close();
    else if (act == "finish")
        ads->finish();
    else if (act == "click")
        ads->click();
}

}  // namespace gb
