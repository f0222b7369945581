#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// A silent backend that keeps time and records what played, for headless runs and tests.
/// Sounds advance by the time given to Update (times their pitch); a clip that is not looping
/// stops by itself at its end, as a device would report.
class NullAudioBackend final : public AudioBackend {
 public:
  enum class EventKind { Start, Stop, Finish, Pause, Resume };
  /// One recorded happening, with the source's settings at that moment.
  struct Event {
    EventKind kind;
    std::string clip;
    AudioSourceId source;
    float gain;
    float pitch;
    bool loop;
  };
  /// The current state of one source.
  struct SourceState {
    std::string clip;  ///< empty when nothing was ever played on it
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    float position = 0.0f;  ///< seconds into the clip
  };

  NullAudioBackend() = default;
  ~NullAudioBackend() override;

  std::string_view Name() const override { return "null"; }
  AudioSourceId CreateSource() override;
  void DestroySource(AudioSourceId source) override;
  void Play(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) override;
  void Stop(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  void Resume(AudioSourceId source) override;
  void SetGain(AudioSourceId source, float gain) override;
  void SetPitch(AudioSourceId source, float pitch) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  bool IsPlaying(AudioSourceId source) const override;
  bool IsPaused(AudioSourceId source) const override;
  void SetListenerGain(float gain) override { listenerGain_ = ClampGain(gain); }
  void Update(float unscaledSeconds) override;

  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  /// nullopt for an id that was never created or was destroyed.
  std::optional<SourceState> Source(AudioSourceId source) const;
  int LiveSourceCount() const { return static_cast<int>(sources_.size()); }
  /// Number of clips uploaded so far: each distinct clip counts once.
  int UploadCount() const { return uploads_; }
  float ListenerGain() const { return listenerGain_; }

 protected:
  uint32_t UploadClip(const AudioClip& clip) override;
  void ReleaseBuffer(uint32_t) override {}

 private:
  struct Voice {
    SourceState state;
    std::shared_ptr<const AudioClip> clip;
  };
  Voice* Find(AudioSourceId source);
  const Voice* Find(AudioSourceId source) const;
  void Record(EventKind kind, AudioSourceId source, const Voice& voice);
  void Advance(AudioSourceId source, Voice& voice, float seconds);

  std::map<AudioSourceId, Voice> sources_;  ///< ordered so Update walks sources predictably
  std::vector<Event> events_;
  AudioSourceId nextSource_ = 1;
  int uploads_ = 0;
  float listenerGain_ = 1.0f;
};

}  // namespace engine
