/*
 * Sets the local position afresh each frame from the one stored in Start, so the bob does not
 * drift.
 */
#include "play/looks/YAnimator.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace grainfall {

void YAnimator::Start() { normalPosition = GetNode().localPosition(); }

void YAnimator::Update() {
  passedTime += engine::Time::deltaTime * speed;
  GetNode().SetLocalPosition(normalPosition + engine::Vec3{0, 1, 0} * (yOffset * std::sin(passedTime)));
}

}  // namespace grainfall
