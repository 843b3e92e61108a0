// ads/ad_managers.h — the two ad managers as every scene holds them.
#pragma once

namespace gb {

class Game;

// Creates the objects "AdNetworkScript" and "MediationManager" with their managers. Every scene builder
// calls it first, so both instances are set before any other component is created; in later scenes the
// copies destroy themselves at once.
void createAdManagers(Game& game);

}  // namespace gb
