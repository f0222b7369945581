#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace grainfall {

/// A gentle vertical bob about the place the object had on its first frame:
/// y = start + yOffset × sin(time × speed), time in seconds, the sine in radians.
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
