// Until the ad SDKs are linked in, the window asks a display that is never there. The SDKs' own definition
// of adDisplay() replaces this weak one.
#include "platform/ads/ad_display.h"

namespace gb {

__attribute__((weak)) AdDisplay* adDisplay(Game&) {
    return nullptr;
}

}  // namespace gb
