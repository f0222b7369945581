/*
 * Turns a clip and its settings into calls on whichever backend the mixer holds at that moment,
 * with one reusable source for the main clip and a short list of sources for one-shots. Volume,
 * pitch and loop setters store their value and then push it to live sources, and Play passes the
 * stored values along, so settings made before a source exists still count. Source ids mean
 * something only to the backend that made them, so they are forgotten whenever it is replaced.
 * Once the mixer is gone the backend lookup gives null and playback calls do nothing.
 */
#include "engine/audio/AudioVoice.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

AudioVoice::AudioVoice(AudioMixer& mixer) : mixer_(&mixer), group_(AudioMixer::kShotsGroup) {
  mixer_->Attach(this);
}

AudioVoice::~AudioVoice() {
  if (!mixer_) return;
  ReleaseSources();
  mixer_->Detach(this);
}

AudioBackend* AudioVoice::BackendOrNull() const { return mixer_ ? &mixer_->Backend() : nullptr; }

void AudioVoice::ReleaseSources() {
  AudioBackend* backend = BackendOrNull();
  if (backend && mainSource_ != kNoAudioSource) backend->DestroySource(mainSource_);
  for (const OneShot& shot : oneShots_) {
    if (backend) backend->DestroySource(shot.source);
  }
  ForgetSources();
}

void AudioVoice::MoveFrom(AudioBackend& old) {
  // The playing and paused states are read before the source is destroyed, as the old backend can
  // no longer answer for it afterwards.
  const bool had = mainSource_ != kNoAudioSource;
  const bool playing = had && old.IsPlaying(mainSource_);
  const bool paused = had && old.IsPaused(mainSource_);
  if (had) old.DestroySource(mainSource_);
  for (const OneShot& shot : oneShots_) old.DestroySource(shot.source);
  // Clearing the ids makes Play below create a fresh source on the new backend rather than use an
  // id from the old one.
  ForgetSources();
  if (!playing && !paused) return;
  Play();
  // There is no way to start a clip paused, so it is started and held at once; a later UnPause
  // then plays it from near its beginning.
  if (paused) Pause();
}

void AudioVoice::ForgetSources() {
  mainSource_ = kNoAudioSource;
  oneShots_.clear();
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip object again leaves a playing sound undisturbed. The comparison is by
  // pointer, so an equal copy counts as a different clip.
  if (clip == clip_) return;
  AudioBackend* backend = BackendOrNull();
  if (backend && mainSource_ != kNoAudioSource) backend->Stop(mainSource_);
  clip_ = std::move(clip);
}

void AudioVoice::SetLoop(bool loop) {
  loop_ = loop;
  AudioBackend* backend = BackendOrNull();
  if (backend && mainSource_ != kNoAudioSource) backend->SetLoop(mainSource_, loop_);
}

void AudioVoice::SetVolume(float volume) {
  // NaN and both infinities become 0, so an infinite volume is silent rather than clamped to 1.
  volume_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  ApplyGain();
}

void AudioVoice::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) pitch = 1.0f;
  pitch_ = pitch < AudioBackend::kMinPitch ? AudioBackend::kMinPitch : (pitch > kMaxPitch ? kMaxPitch : pitch);
  ApplyPitch();
}

void AudioVoice::SetGroup(std::string group) {
  group_ = std::move(group);
  WarnIfUnknownGroup();
  ApplyGain();
}

void AudioVoice::WarnIfUnknownGroup() const {
  if (!mixer_ || mixer_->HasGroup(group_)) return;
  Log::Warning("audio: group '" + group_ + "' does not exist, the sound plays at the master level (use " +
               AudioMixer::kShotsGroup + " or " + AudioMixer::kMusicGroup + ")");
}

float AudioVoice::EffectiveGain() const {
  return mixer_ ? volume_ * mixer_->GroupGain(group_) : 0.0f;
}

void AudioVoice::ApplyGain() {
  AudioBackend* backend = BackendOrNull();
  if (!backend) return;
  float gain = EffectiveGain();
  if (mainSource_ != kNoAudioSource) backend->SetGain(mainSource_, gain);
  // The scale kept with each one-shot lets its gain be rebuilt from scratch: volume 0.5 in a group
  // at -20 dB (0.1) with scale 2 gives 0.5 x 0.1 x 2 = 0.1.
  for (const OneShot& shot : oneShots_) backend->SetGain(shot.source, gain * shot.volumeScale);
}

void AudioVoice::ApplyPitch() {
  AudioBackend* backend = BackendOrNull();
  if (!backend) return;
  if (mainSource_ != kNoAudioSource) backend->SetPitch(mainSource_, pitch_);
  for (const OneShot& shot : oneShots_) backend->SetPitch(shot.source, pitch_);
}

void AudioVoice::Play() {
  AudioBackend* backend = BackendOrNull();
  if (!backend || !clip_) return;
  // The source is created once and kept after the clip stops or ends, so replays reuse it.
  if (mainSource_ == kNoAudioSource) mainSource_ = backend->CreateSource();
  backend->Play(mainSource_, clip_, VoiceSettings{EffectiveGain(), pitch_, loop_});
}

void AudioVoice::Stop() {
  AudioBackend* backend = BackendOrNull();
  if (!backend) return;
  if (mainSource_ != kNoAudioSource) backend->Stop(mainSource_);
  for (const OneShot& shot : oneShots_) backend->Stop(shot.source);
}

void AudioVoice::Pause() {
  AudioBackend* backend = BackendOrNull();
  if (!backend) return;
  if (mainSource_ != kNoAudioSource) backend->Pause(mainSource_);
  for (const OneShot& shot : oneShots_) backend->Pause(shot.source);
}

void AudioVoice::UnPause() {
  AudioBackend* backend = BackendOrNull();
  if (!backend) return;
  if (mainSource_ != kNoAudioSource) backend->Resume(mainSource_);
  for (const OneShot& shot : oneShots_) backend->Resume(shot.source);
}

bool AudioVoice::IsPlaying() const {
  AudioBackend* backend = BackendOrNull();
  return backend && mainSource_ != kNoAudioSource && backend->IsPlaying(mainSource_);
}

bool AudioVoice::IsPaused() const {
  AudioBackend* backend = BackendOrNull();
  return backend && mainSource_ != kNoAudioSource && backend->IsPaused(mainSource_);
}

// Finds a source for a new one-shot: first one that has finished, then a new one while fewer than
// kMaxOneShots are listed, and otherwise the oldest, whose sound is cut. A reused entry is taken
// out of the list, so the caller must append it again; that keeps the list oldest first and stops
// the id from being listed twice. Needs a live mixer, since the backend pointer is dereferenced
// unchecked.
AudioSourceId AudioVoice::AcquireOneShotSource() {
  AudioBackend& backend = *BackendOrNull();
  for (std::size_t i = 0; i < oneShots_.size(); ++i) {
    AudioSourceId source = oneShots_[i].source;
    // A paused one-shot still counts as busy, or UnPause could not continue it.
    if (backend.IsPlaying(source) || backend.IsPaused(source)) continue;
    oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    return source;
  }
  if (static_cast<int>(oneShots_.size()) < kMaxOneShots) return backend.CreateSource();
  AudioSourceId oldest = oneShots_.front().source;
  oneShots_.erase(oneShots_.begin());
  return oldest;
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  AudioBackend* backend = BackendOrNull();
  if (!backend || !clip) return;
  // A negative, NaN or infinite scale becomes 0: the one-shot still plays and takes a slot, but
  // silently.
  float scale = std::isfinite(volumeScale) && volumeScale > 0.0f ? volumeScale : 0.0f;
  AudioSourceId source = AcquireOneShotSource();
  oneShots_.push_back(OneShot{source, scale});
  // Never loops, whatever loop_ says, so the source ends by itself and its slot can be reused.
  backend->Play(source, clip, VoiceSettings{EffectiveGain() * scale, pitch_, false});
}

}  // namespace engine
