/*
 * Holds the full-screen adverts in two slots, one modal and one for the splash, and gathers
 * banners afresh from the registered sources on each request. finish and close only mark the top
 * slot; tick later advances the time and turns the mark, or a full run, into end, which empties
 * the slot and tells the advert's owner.
 */
#include "platform/ads/ad_screen.h"

#include <limits>

#include "platform/engine/game.h"

namespace gb {

namespace {
constexpr double kSlack = 1e-6;  // sixty frames of 1/60 s make one second
}

AdScreen::AdScreen(Game& game) : game_(game) {
    mode_ = game.config().headless ? AdEndMode::Auto : AdEndMode::Player;
}

// A modal advert that is up refuses a splash as well. A replaced splash is told it was not watched
// before the new one takes its slot.
bool AdScreen::present(AdPresentation ad) {
    if (modal_.up) return false;
    bool isSplash = ad.view.kind == AdFullScreenView::Kind::Splash;
    Slot& s = isSplash ? splash_ : modal_;
    if (isSplash && s.up) end(s, false);  // a new splash replaces the old one
    s = Slot{true, std::move(ad), 0, EndRequest::None};
    s.ad.view.elapsed = 0;
    if (!isSplash) game_.setModal(true);
    return true;
}

double AdScreen::sinceModalClosed() const {
    if (modalClosedAt_ < 0) return std::numeric_limits<double>::infinity();
    return game_.time().time - modalClosedAt_;
}

void AdScreen::addBannerSource(std::function<void(std::vector<AdBannerEntry>&)> source) {
    bannerSources_.push_back(std::move(source));
}

// The slot is emptied and the game released before `ended` runs, so that callback may present the
// next advert.
void AdScreen::end(Slot& s, bool watched) {
    if (!s.up) return;
    AdPresentation ad = std::move(s.ad);
    bool wasModal = &s == &modal_;
    s = Slot{};
    if (wasModal) {
        game_.setModal(false);
        modalClosedAt_ = game_.time().time;
    }
    if (ad.ended) ad.ended(watched);
}

// In Player mode a 30 s modal advert closed at 12 s is unwatched and at 31 s watched; unasked, it
// stays up. A splash ends by itself in every mode.
void AdScreen::tick(double dt) {
    if (modal_.up) {
        modal_.elapsed += dt;
        modal_.ad.view.elapsed = modal_.elapsed;
        bool played = modal_.elapsed + kSlack >= modal_.ad.view.length;
        if (modal_.request != EndRequest::None)
            end(modal_, modal_.request == EndRequest::Finish || (mode_ == AdEndMode::Player && played));
        else if (mode_ == AdEndMode::Auto && played)
            end(modal_, true);
    }
    if (splash_.up) {
        splash_.elapsed += dt;
        splash_.ad.view.elapsed = splash_.elapsed;
        if (splash_.request != EndRequest::None)
            end(splash_, splash_.request == EndRequest::Finish);
        else if (splash_.elapsed + kSlack >= splash_.ad.view.length)
            end(splash_, true);
    }
}

AdScreen::Slot* AdScreen::top() {
    if (modal_.up) return &modal_;
    if (splash_.up) return &splash_;
    return nullptr;
}

AdFullScreenView AdScreen::fullScreen() const {
    if (modal_.up) return modal_.ad.view;
    if (splash_.up) return splash_.ad.view;
    return {};
}

void AdScreen::finish() {
    if (Slot* s = top()) s->request = EndRequest::Finish;
}

// Does not override a pending finish, whereas finish replaces a pending close.
void AdScreen::close() {
    if (Slot* s = top(); s && s->request == EndRequest::None) s->request = EndRequest::Close;
}

void AdScreen::click() {
    if (Slot* s = top(); s && s->ad.clicked) s->ad.clicked();
}

std::vector<AdBannerEntry> AdScreen::collect() const {
    std::vector<AdBannerEntry> out;
    for (const auto& source : bannerSources_) source(out);
    return out;
}

std::vector<AdBannerView> AdScreen::banners() const {
    std::vector<AdBannerView> out;
    for (AdBannerEntry& e : collect()) out.push_back(std::move(e.view));
    return out;
}

// The index refers to a list collected now, so it fits an earlier banners() result only while the
// same banners are up.
void AdScreen::clickBanner(size_t index) {
    std::vector<AdBannerEntry> all = collect();
    if (index < all.size() && all[index].clicked) all[index].clicked();
}

}  // namespace gb
