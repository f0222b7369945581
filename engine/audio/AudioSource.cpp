/*
 * Guards a voice with the component's enabled state: explicit play requests pass through CanPlay,
 * which logs and refuses when the source is inactive, while the enable hook starts the voice
 * directly. The snapshot reads its values back from the same voice.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

AudioSource::AudioSource() : voice_(AudioMixer::Get()) {}

AudioSource::AudioSource(AudioMixer& mixer) : voice_(mixer) {}

bool AudioSource::CanPlay() const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("audio source on \"" + GetNode().GetName() +
               "\" cannot play while it is disabled or its node is hidden: enable it first");
  return false;
}

void AudioSource::Play() {
  if (CanPlay()) voice_.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (CanPlay()) voice_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) voice_.Play();
}

void AudioSource::WriteSnapshot(nlohmann::json& root) const {
  const std::string& name = GetNode().GetName();
  // The first source to write under a node name wins: with two nodes called "Bird", the second
  // leaves the existing entry alone.
  if (name.empty() || (root.contains("audio") && root["audio"].contains(name))) return;
  root["audio"][name] = {{"clip", voice_.Clip() ? voice_.Clip()->Name() : ""},
                         {"playing", voice_.IsPlaying()},
                         {"volume", voice_.Volume()},
                         {"pitch", voice_.Pitch()},
                         {"group", voice_.Group()}};
}

}  // namespace engine
