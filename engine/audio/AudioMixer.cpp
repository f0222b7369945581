/*
 * Keeps group levels in decibels and turns them into linear gains when a voice asks, while the
 * master volume goes to the backend's listener instead. Voices register themselves as raw pointers
 * that the mixer does not own; through that list a level change reaches sounds in progress, and a
 * backend swap or the mixer's destruction takes their source ids away in time. Whichever backend
 * is installed, backend_ is never left null, since a null argument becomes the null backend.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer& AudioMixer::Get() {
  static AudioMixer mixer;
  return mixer;
}

float AudioMixer::DecibelsToGain(float decibels) {
  // Written as a negated comparison so that NaN also lands here and gives 0. Above the floor, -20
  // dB gives 10^-1 = 0.1.
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
  AddGroup(kShotsGroup);
  AddGroup(kMusicGroup);
}

AudioMixer::~AudioMixer() {
  // Voices may outlive the process-wide mixer during static destruction: cut them loose.
  for (AudioVoice* voice : voices_) {
    // Must come before mixer_ is cleared, because the voice reaches the backend through that
    // pointer. With it null, the voice's own destructor returns early and does not call Detach on
    // a dead mixer.
    voice->ReleaseSources();
    voice->mixer_ = nullptr;
  }
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == name; });
  return it == groups_.end() ? nullptr : &*it;
}

AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) {
  return const_cast<Group*>(static_cast<const AudioMixer*>(this)->FindGroup(name));
}

bool AudioMixer::SetFloat(std::string_view group, float decibels) {
  Group* found = FindGroup(group);
  if (!found) {
    Log::Warning("audio mixer: no group '" + std::string(group) + "' (use " + kShotsGroup + " or " +
                 kMusicGroup + ", or AddGroup it first)");
    return false;
  }
  found->decibels = std::isnan(decibels) ? kSilentDecibels : decibels;
  for (AudioVoice* voice : voices_) {
    if (voice->Group() == group) voice->ApplyGain();
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view group, float& out) const {
  const Group* found = FindGroup(group);
  if (!found) return false;
  out = found->decibels;
  return true;
}

void AudioMixer::AddGroup(std::string group, float decibels) {
  if (FindGroup(group)) return;
  groups_.push_back(Group{std::move(group), decibels});
}

bool AudioMixer::HasGroup(std::string_view group) const { return FindGroup(group) != nullptr; }

float AudioMixer::GroupGain(std::string_view group) const {
  const Group* found = FindGroup(group);
  return found ? DecibelsToGain(found->decibels) : 1.0f;
}

void AudioMixer::SetMasterVolume(float volume) {
  masterVolume_ = AudioBackend::ClampGain(volume);
  backend_->SetListenerGain(masterVolume_);
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The ids belong to the outgoing backend, so they are given back while it is still installed.
  for (AudioVoice* voice : voices_) voice->ReleaseSources();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->SetListenerGain(masterVolume_);
}

void AudioMixer::HandOver(std::unique_ptr<AudioBackend> backend) {
  // The old backend stays alive until this function returns: each voice still has to ask it what
  // was playing and destroy its sources there.
  std::unique_ptr<AudioBackend> old = std::move(backend_);
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->SetListenerGain(masterVolume_);
  // Runs last because MoveFrom restarts clips through backend_, which must already be the new one.
  for (AudioVoice* voice : voices_) voice->MoveFrom(*old);
}

void AudioMixer::Update(float unscaledSeconds) { backend_->Update(unscaledSeconds); }

void AudioMixer::Attach(AudioVoice* voice) { voices_.push_back(voice); }

void AudioMixer::Detach(AudioVoice* voice) { std::erase(voices_, voice); }

}  // namespace engine
