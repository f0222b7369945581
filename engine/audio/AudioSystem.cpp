/*
 * Forwards the unscaled frame time to the mixer, ignoring the dt it receives.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : mixer_(&AudioMixer::Get()) {}

void AudioSystem::Animate(float) { mixer_->Update(Time::unscaledDeltaTime); }

}  // namespace engine
