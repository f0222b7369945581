#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioVoice;

/// The process-wide mixer: owns the audio backend, the master volume (on the listener) and the
/// named groups whose volumes are set in decibels (0 dB full, -80 dB or less silent). Every
/// AudioVoice sends its sound through one group; changing a group's level reaches sounds that are
/// already playing. The groups "ShotsVolume" and "MusicVolume" always exist. Main thread only.
class AudioMixer {
 public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr const char* kShotsGroup = "ShotsVolume";
  static constexpr const char* kMusicGroup = "MusicVolume";

  /// The mixer every AudioSource uses. It starts on the silent null backend; the app installs the
  /// real one with SetBackend(AudioBackend::OpenDefault(headless)), or a window hands the device
  /// over once it is open (AudioDeviceOpener).
  static AudioMixer& Get();

  /// 10^(dB/20), with kSilentDecibels or lower (or NaN) giving exactly 0.
  static float DecibelsToGain(float decibels);

  /// A mixer of its own (tests); nullptr means the null backend.
  explicit AudioMixer(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Sets a group's level in dB. False (with a warning) for a group that does not exist.
  bool SetFloat(std::string_view group, float decibels);
  /// Reads a group's level in dB into out. False, leaving out alone, for an unknown group.
  bool GetFloat(std::string_view group, float& out) const;
  /// Adds a group at the given level; an existing group keeps its level.
  void AddGroup(std::string group, float decibels = 0.0f);
  bool HasGroup(std::string_view group) const;
  /// Linear gain of the group; 1 for an unknown group (the sound goes straight to the master).
  float GroupGain(std::string_view group) const;

  /// Overall volume 0..1 on the listener.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }

  AudioBackend& Backend() { return *backend_; }
  /// Replaces the backend (nullptr: the null backend). Sounds playing on the old one stop.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// Replaces the backend keeping what plays: each voice's clip that is playing or paused starts
  /// again from its beginning on the new one, with its volume, pitch and looping (the music
  /// begun while the device was still opening). One-shots are short and dropped: heard late, a
  /// click or a peck would no longer match what caused it.
  void HandOver(std::unique_ptr<AudioBackend> backend);

  /// Once a frame with the real frame time: the backend checks its device and keeps time.
  void Update(float unscaledSeconds);

 private:
  friend class AudioVoice;
  struct Group {
    std::string name;
    float decibels = 0.0f;
  };
  const Group* FindGroup(std::string_view name) const;
  Group* FindGroup(std::string_view name);
  void Attach(AudioVoice* voice);
  void Detach(AudioVoice* voice);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Group> groups_;
  std::vector<AudioVoice*> voices_;  ///< every live voice; each removes itself when destroyed
  float masterVolume_ = 1.0f;
};

}  // namespace engine
