/*
 * Simulates a device without sound: each source is a small state machine (stopped, playing or
 * paused) in a map, and time moves only when Update is called. Transitions that really happen are
 * appended to an event log, which grows until it is cleared, while calls that change nothing or
 * name an unknown id are ignored without a record. Playing and paused are never both true, and a
 * source that is playing always holds a clip, which Advance relies on.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {

// Called here because ReleaseBuffer is virtual: by the time the base destructor runs, this class's
// override can no longer be reached.
NullAudioBackend::~NullAudioBackend() { ReleaseAllBuffers(); }

AudioSourceId NullAudioBackend::CreateSource() {
  AudioSourceId id = nextSource_++;
  sources_.emplace(id, Voice{});
  return id;
}

void NullAudioBackend::DestroySource(AudioSourceId source) {
  // Stopping first puts a Stop event in the log when a sound is cut off by its source being
  // destroyed.
  Stop(source);
  sources_.erase(source);
}

NullAudioBackend::Voice* NullAudioBackend::Find(AudioSourceId source) {
  auto it = sources_.find(source);
  return it == sources_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Record(EventKind kind, AudioSourceId source, const Voice& voice) {
  const SourceState& s = voice.state;
  events_.push_back(Event{kind, s.clip, source, s.gain, s.pitch, s.loop});
}

// Incremented before use, so the first handle is 1: Play takes a buffer of 0 as a failed upload.
uint32_t NullAudioBackend::UploadClip(const AudioClip&) { return static_cast<uint32_t>(++uploads_); }

void NullAudioBackend::Play(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip,
                            VoiceSettings settings) {
  Voice* voice = Find(source);
  if (!voice || !clip || BufferFor(clip) == 0) return;
  // A restart is logged as Stop and then Start. The Stop must come before the state is
  // overwritten, so that it carries the old clip's name and settings.
  if (voice->state.playing || voice->state.paused) Stop(source);
  voice->clip = clip;
  voice->state = SourceState{clip->Name(), ClampGain(settings.gain), ClampPitch(settings.pitch),
                             settings.loop, true, false, 0.0f};
  Record(EventKind::Start, source, *voice);
}

void NullAudioBackend::Stop(AudioSourceId source) {
  Voice* voice = Find(source);
  if (!voice || !(voice->state.playing || voice->state.paused)) return;
  voice->state.playing = false;
  voice->state.paused = false;
  voice->state.position = 0.0f;
  Record(EventKind::Stop, source, *voice);
}

void NullAudioBackend::Pause(AudioSourceId source) {
  Voice* voice = Find(source);
  if (!voice || !voice->state.playing) return;
  voice->state.playing = false;
  voice->state.paused = true;
  Record(EventKind::Pause, source, *voice);
}

void NullAudioBackend::Resume(AudioSourceId source) {
  Voice* voice = Find(source);
  if (!voice || !voice->state.paused) return;
  voice->state.playing = true;
  voice->state.paused = false;
  Record(EventKind::Resume, source, *voice);
}

void NullAudioBackend::SetGain(AudioSourceId source, float gain) {
  if (Voice* voice = Find(source)) voice->state.gain = ClampGain(gain);
}

void NullAudioBackend::SetPitch(AudioSourceId source, float pitch) {
  if (Voice* voice = Find(source)) voice->state.pitch = ClampPitch(pitch);
}

void NullAudioBackend::SetLoop(AudioSourceId source, bool loop) {
  if (Voice* voice = Find(source)) voice->state.loop = loop;
}

bool NullAudioBackend::IsPlaying(AudioSourceId source) const {
  const Voice* voice = Find(source);
  return voice && voice->state.playing;
}

bool NullAudioBackend::IsPaused(AudioSourceId source) const {
  const Voice* voice = Find(source);
  return voice && voice->state.paused;
}

std::optional<NullAudioBackend::SourceState> NullAudioBackend::Source(AudioSourceId source) const {
  const Voice* voice = Find(source);
  if (!voice) return std::nullopt;
  return voice->state;
}

void NullAudioBackend::Update(float unscaledSeconds) {
  // Zero, negative and NaN times are all turned away, so a position can neither run backwards nor
  // become NaN from the frame time.
  if (!(unscaledSeconds > 0.0f)) return;
  for (auto& [id, voice] : sources_) {
    if (voice.state.playing) Advance(id, voice, unscaledSeconds);
  }
}

void NullAudioBackend::Advance(AudioSourceId source, Voice& voice, float seconds) {
  float length = voice.clip->Length();
  // Position counts seconds of clip, not of real time: at pitch 1.5, a 0.2 s frame moves it from
  // 1.8 to 2.1.
  voice.state.position += seconds * voice.state.pitch;
  if (voice.state.position < length) return;
  // In a 2 s looping clip, 2.1 wraps to 0.1, keeping the overshoot so that loops do not drift;
  // fmod also copes with a frame longer than the clip. An empty clip has length 0, for which fmod
  // would give NaN, so it finishes even when looping.
  if (voice.state.loop && length > 0.0f) {
    voice.state.position = std::fmod(voice.state.position, length);
    return;
  }
  voice.state.playing = false;
  voice.state.position = 0.0f;
  // Reaching the end is logged as Finish, not Stop, which keeps it apart from a sound that was cut
  // short.
  Record(EventKind::Finish, source, voice);
}

}  // namespace engine
