/*
 * Adds the network manager before the mediation manager, each on an object of its own.
 */
#include "ads/ad_managers.h"

#include "ads/ad_network_script.h"
#include "ads/mediation_manager.h"

namespace gb {

void createAdManagers(Game& game) {
    game.createObject("AdNetworkScript").add<AdNetworkScript>();
    game.createObject("MediationManager").add<MediationManager>();
}

}  // namespace gb
