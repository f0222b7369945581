#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace grainfall {

class Gameplay;

/// The freeze power-up: for five real seconds the whole game runs at half speed under a frost
/// overlay and the music drops to 0.8. Owned by the level controller, which starts it when a
/// freeze seed is pecked, ticks it every live frame and finishes it when the level ends.
class Freeze {
 public:
  static constexpr float length = 5;

  Freeze(Gameplay& controller, engine::Node* overlay) : controller(controller), overlay(overlay) {}

  /// Starts the five seconds (again, when a freeze is already running).
  void Start();
  void Finish();
  /// Counts real seconds down, so the freeze lasts five of them at any time scale.
  void Update(float unscaledDeltaTime);
  bool IsRunning() const { return timer > 0; }
  /// The power-up bar's fill: 1 at the start, 0 when over.
  float Fill() const { return timer / length; }
  void WriteSnapshot(nlohmann::json& controllerState) const;

 private:
  Gameplay& controller;
  engine::Ref<engine::Node> overlay;
  float timer = 0;
};

}  // namespace grainfall
