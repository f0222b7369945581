#pragma once
#include <functional>
#include <future>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioMixer;

/// Opens the audio device on a worker thread and hands it to the mixer once it is open, so that
/// opening it (OpenAL's own set-up, and the mixing thread it starts) delays no frame. Until then
/// the mixer plays on its silent null backend, and what plays there carries over to the device
/// (AudioMixer::HandOver): the music asked for on the first frame is heard once the device is up.
/// Main thread only, apart from the opening itself.
class AudioDeviceOpener {
 public:
  using Open = std::function<std::unique_ptr<AudioBackend>()>;

  /// `open` makes the backend (on the worker): the default device, or the null backend with a
  /// warning when there is none.
  explicit AudioDeviceOpener(AudioMixer& mixer, Open open = [] { return AudioBackend::OpenDefault(false); });
  /// Waits for an opening still under way; the device it opened is closed, not handed over.
  ~AudioDeviceOpener();
  AudioDeviceOpener(const AudioDeviceOpener&) = delete;
  AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

  /// Starts opening the device; later calls do nothing.
  void Start();
  /// Once a frame: hands the device over as soon as it is open. True once it has been.
  bool Poll();
  bool HandedOver() const { return handedOver_; }

 private:
  AudioMixer& mixer_;
  Open open_;
  std::future<std::unique_ptr<AudioBackend>> opening_;
  bool handedOver_ = false;
};

}  // namespace engine
