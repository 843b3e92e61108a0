/*
 * Spells the numbered store keys, with the number in plain decimal, unpadded and unchecked:
 * busStatus(2) is "Bus2Status". Changing a spelling would cut off values already saved under it.
 */
#include "core/progress_keys.h"

namespace gb::keys {

std::string busStatus(int n) {
    return "Bus" + std::to_string(n) + "Status";
}

std::string vide(int n) {
    return "Vide" + std::to_string(n);
}

std::string storeVideo(int k) {
    return "Video" + std::to_string(k);
}

std::string camber(int n) {
    return "camber" + std::to_string(n);
}

std::string bodyColor(int vehicle) {
    return "BodyColor" + std::to_string(vehicle);
}

std::string wheelColor(int vehicle) {
    return "WheelColor" + std::to_string(vehicle);
}

}  // namespace gb::keys
