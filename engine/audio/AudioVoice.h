#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;

/// The playback logic of one sound source: a clip with volume, pitch and looping, played through a
/// mixer group, plus overlapping one-shots. Its gain on the device is volume x group gain (x the
/// one-shot's scale); changing volume, pitch or the group's level changes sounds already playing.
/// Backend sources are created on first use and freed with the voice. Main thread only; the voice
/// must not outlive its mixer unless the mixer goes first (then the voice just falls silent).
class AudioVoice {
 public:
  /// Upper bound of overlapping one-shots per voice; the oldest is cut for a new one.
  static constexpr int kMaxOneShots = 8;
  static constexpr float kMaxPitch = 3.0f;

  explicit AudioVoice(AudioMixer& mixer);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  /// A different clip stops the current sound (one-shots carry on).
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  /// Clamped to 0..1.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  /// Clamped to AudioBackend::kMinPitch..kMaxPitch: a device cannot play at 0 or backwards.
  void SetPitch(float pitch);
  float Pitch() const { return pitch_; }
  /// The mixer group (AudioMixer::kShotsGroup by default). An unknown name logs a warning and
  /// plays at the master level.
  void SetGroup(std::string group);
  const std::string& Group() const { return group_; }

  /// Starts the clip from the beginning (restarting it if it plays). Without a clip: nothing.
  void Play();
  /// Stops the clip and every one-shot.
  void Stop();
  /// Holds the clip and one-shots where they are; UnPause continues them.
  void Pause();
  void UnPause();
  /// True while the clip (not a one-shot) is playing; false when paused, stopped or finished.
  bool IsPlaying() const;
  bool IsPaused() const;
  /// Plays the clip once on top of whatever plays, at volume x volumeScale, without touching Clip().
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  /// The gain the device gets for the main clip: volume x group gain.
  float EffectiveGain() const;

 private:
  friend class AudioMixer;
  struct OneShot {
    AudioSourceId source = kNoAudioSource;
    float volumeScale = 1.0f;
  };
  AudioBackend* BackendOrNull() const;
  void ApplyGain();
  void ApplyPitch();
  AudioSourceId AcquireOneShotSource();
  void WarnIfUnknownGroup() const;
  /// The mixer is going away or swapping backends: the ids are no longer valid.
  void ForgetSources();
  /// The mixer has a new backend: frees the sources on `old` and starts the clip again on the
  /// new one when it was playing or paused there.
  void MoveFrom(AudioBackend& old);
  void ReleaseSources();

  AudioMixer* mixer_;
  std::shared_ptr<const AudioClip> clip_;
  std::string group_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  AudioSourceId mainSource_ = kNoAudioSource;
  std::vector<OneShot> oneShots_;  ///< oldest first
};

}  // namespace engine
