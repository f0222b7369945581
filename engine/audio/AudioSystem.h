#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioMixer;

/// Gives the mixer's backend its once-a-frame update (device checks, null-backend time) with the
/// real frame time, so sounds keep real time under any time scale. Register it once with
/// Engine::Get().AddSystem(std::make_unique<AudioSystem>()).
class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  explicit AudioSystem(AudioMixer& mixer) : mixer_(&mixer) {}
  /// Step 6 of the frame; the scaled dt is ignored in favour of Time::unscaledDeltaTime.
  void Animate(float dt) override;

 private:
  AudioMixer* mixer_;
};

}  // namespace engine
