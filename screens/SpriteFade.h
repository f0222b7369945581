#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace grainfall {

/// Fades its object's sprite from the colour it had on the first frame to clear over `seconds`
/// of game time (a footprint fading into the ground). Pair it with DisappearInSomeTime to end it.
class SpriteFade : public engine::Component {
 public:
  explicit SpriteFade(float seconds) : seconds(seconds) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  float seconds;
  float passed = 0;
  engine::Color startColor = engine::Color::White();
};

}  // namespace grainfall
