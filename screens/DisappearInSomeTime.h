#pragma once
#include "engine/core/Component.h"

namespace grainfall {

/// Destroys its own object `disappearTime` seconds (game time) after its first frame: footprints,
/// sparks and other short-lived copies.
class DisappearInSomeTime : public engine::Component {
 public:
  explicit DisappearInSomeTime(float disappearTime) : disappearTime(disappearTime) {}

 protected:
  void Start() override;

 private:
  engine::Routine DisappearRoutine();

  float disappearTime;
};

}  // namespace grainfall
