#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace grainfall {

/// Fades its object's sprite from the colour it had on the first frame to clear over `seconds`
/// of game time (a footprint fading into the ground). Pair it with DisappearInSomeTime to end it,
/// or keep the object to use again.
class SpriteFade : public engine::Component {
 public:
  explicit SpriteFade(float seconds) : seconds(seconds) {}

  /// The sprite has gone clear (and stays so until Restart).
  bool HasFaded() const { return started && passed >= seconds; }
  /// Back to the first frame's colour, to fade again from there.
  void Restart();

 protected:
  void Start() override;
  void Update() override;

 private:
  float seconds;
  float passed = 0;
  bool started = false;
  engine::Color startColor = engine::Color::White();
};

}  // namespace grainfall
