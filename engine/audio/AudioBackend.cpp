/*
 * Picks the backend to play through and caches one uploaded buffer per clip id. BufferFor first
 * frees buffers whose clips are gone, then uploads; the device work itself goes through the
 * virtual UploadClip and ReleaseBuffer.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"

namespace engine {

float AudioBackend::ClampGain(float gain) {
  // Infinity counts as invalid here, so it gives silence and not full gain.
  if (!std::isfinite(gain) || gain <= 0.0f) return 0.0f;
  return gain > 1.0f ? 1.0f : gain;
}

float AudioBackend::ClampPitch(float pitch) {
  if (!std::isfinite(pitch) || pitch < kMinPitch) return kMinPitch;
  return pitch;
}

std::unique_ptr<AudioBackend> AudioBackend::OpenDefault(bool headless) {
  if (headless) return std::make_unique<NullAudioBackend>();
  if (auto device = OpenALBackend::TryOpen()) return device;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning(
        "no audio device: running silent. Check that a sound server (PipeWire/PulseAudio) or ALSA "
        "is available, or pick a driver with ALSOFT_DRIVERS (e.g. ALSOFT_DRIVERS=pulse)");
  }
  return std::make_unique<NullAudioBackend>();
}

uint32_t AudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return 0;
  auto found = buffers_.find(clip->Id());
  if (found != buffers_.end()) return found->second.buffer;
  ReleaseBuffersOfDeadClips();
  uint32_t buffer = UploadClip(*clip);
  // A failed upload is not cached, so the next request tries again. The entry holds the clip
  // weakly, which lets the sweep notice when its last owner has dropped it.
  if (buffer != 0) buffers_[clip->Id()] = CachedBuffer{clip, buffer};
  return buffer;
}

void AudioBackend::ReleaseBuffersOfDeadClips() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      ReleaseBuffer(it->second.buffer);
      // Erasing invalidates the current iterator, so the loop goes on from the one erase()
      // returns.
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioBackend::ReleaseAllBuffers() {
  for (auto& [id, cached] : buffers_) ReleaseBuffer(cached.buffer);
  buffers_.clear();
}

}  // namespace engine
