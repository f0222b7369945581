#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixer;

/// A sound source on a node: the component face of AudioVoice. It plays only while active and
/// enabled (Play on a hidden or disabled source does nothing, with a warning), and its sounds
/// stop when it is disabled, its node is hidden, or it is destroyed. With playOnAwake it starts
/// its clip each time it becomes enabled.
class AudioSource : public Component {
 public:
  /// A source on the process-wide mixer.
  AudioSource();
  /// A source on a mixer of its own (tests).
  explicit AudioSource(AudioMixer& mixer);

  void SetClip(std::shared_ptr<const AudioClip> clip) { voice_.SetClip(std::move(clip)); }
  const std::shared_ptr<const AudioClip>& Clip() const { return voice_.Clip(); }
  void SetLoop(bool loop) { voice_.SetLoop(loop); }
  bool Loop() const { return voice_.Loop(); }
  /// 0..1.
  void SetVolume(float volume) { voice_.SetVolume(volume); }
  float Volume() const { return voice_.Volume(); }
  /// Kept above 0 (AudioBackend::kMinPitch) and at most AudioVoice::kMaxPitch.
  void SetPitch(float pitch) { voice_.SetPitch(pitch); }
  float Pitch() const { return voice_.Pitch(); }
  /// Mixer group: AudioMixer::kShotsGroup (default) or AudioMixer::kMusicGroup.
  void SetGroup(std::string group) { voice_.SetGroup(std::move(group)); }
  const std::string& Group() const { return voice_.Group(); }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  bool PlayOnAwake() const { return playOnAwake_; }

  void Play();
  void Stop() { voice_.Stop(); }
  void Pause() { voice_.Pause(); }
  void UnPause() { voice_.UnPause(); }
  bool IsPlaying() const { return voice_.IsPlaying(); }
  bool IsPaused() const { return voice_.IsPaused(); }
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  /// Writes audio.<node name> = {clip, playing, volume, pitch, group} for named nodes.
  void WriteSnapshot(nlohmann::json& root) const override;
  std::string_view SnapshotSection() const override { return "audio"; }

 protected:
  void OnEnable() override;
  void OnDisable() override { voice_.Stop(); }
  void OnDestroy() override { voice_.Stop(); }

 private:
  bool CanPlay() const;

  AudioVoice voice_;
  bool playOnAwake_ = false;
};

}  // namespace engine
