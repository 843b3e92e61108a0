/*
 * Plays whichever of a sound source and a particle effect shares its object; either may be absent.
 */
#include "campaign/replay_on_show.h"

#include "platform/scene/audio_source.h"
#include "platform/scene/effects.h"

namespace gb {

void ReplayOnShow::OnEnable() {
    if (AudioSource* a = get<AudioSource>()) a->play();
    if (ParticleEffect* p = get<ParticleEffect>()) p->play();
}

}  // namespace gb
