#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace grainfall {

/// A gentle bob about the place the object had on its first frame:
/// y = start + yOffset × sin(time × speed), time in seconds, the sine in radians. It moves in its
/// parent's space, so whatever carries it carries the bob along (an arrow on a turning seed bobs
/// towards the seed and back); under an unmoving parent that is straight up and down.
class YAnimator : public engine::Component {
 public:
  YAnimator(float yOffset, float speed) : yOffset(yOffset), speed(speed) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  float passedTime = 0;
  float yOffset;
  float speed;
  engine::Vec3 normalPosition{};
};

}  // namespace grainfall
