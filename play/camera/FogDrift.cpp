/*
 * Sets the node's local x, y and scale from sines of the summed game time; the phase factors 1,
 * 0.6 and 1.7 keep the motions out of step.
 */
#include "play/camera/FogDrift.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace grainfall {

void FogDrift::Update() {
  time_ += engine::Time::deltaTime;
  const float phase = time_ * 2.0f * engine::kPi / period;
  engine::Vec3 p = GetNode().localPosition();
  p.x = amplitude * std::sin(phase);
  p.y = 0.5f * amplitude * std::sin(phase * 0.6f + 1.0f);
  GetNode().SetLocalPosition(p);
  const float breathe = 1.0f + 0.03f * std::sin(phase * 1.7f);
  GetNode().SetLocalScale({breathe, breathe, 1});
}

}  // namespace grainfall
