#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testkit {

/// A mono clip of a quiet constant level lasting the given seconds at 1000 Hz.
inline std::shared_ptr<const AudioClip> MakeClip(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.0f), 0.25f);
  return AudioClip::FromFloat(name, std::move(samples), 1, 1000);
}

}  // namespace engine::testkit
