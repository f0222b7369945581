/*
 * Runs the open function on a worker through std::async; a per-frame poll then moves the finished
 * backend into the mixer, which the worker itself never touches.
 */
#include "engine/audio/AudioDeviceOpener.h"

#include <chrono>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioDeviceOpener::AudioDeviceOpener(AudioMixer& mixer, Open open) : mixer_(mixer), open_(std::move(open)) {}

AudioDeviceOpener::~AudioDeviceOpener() {
  if (opening_.valid()) opening_.wait();
}

void AudioDeviceOpener::Start() {
  if (opening_.valid() || handedOver_) return;
  opening_ = std::async(std::launch::async, open_);
}

bool AudioDeviceOpener::Poll() {
  if (handedOver_ || !opening_.valid()) return handedOver_;
  if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // get() empties the future, so from here on handedOver_ alone answers later Start and Poll
  // calls.
  mixer_.HandOver(opening_.get());
  handedOver_ = true;
  return true;
}

}  // namespace engine
