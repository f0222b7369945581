/*
 * Sets its node's whole position each frame from the one recorded in Start, so moves made
 * elsewhere are overwritten.
 */
#include "screens/YAnimator.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace grainfall {

void YAnimator::Start() { normalPosition = GetNode().GetPosition(); }

void YAnimator::Update() {
  passedTime += engine::Time::deltaTime * speed;
  GetNode().SetPosition(normalPosition + engine::Vec3{0, 1, 0} * (yOffset * std::sin(passedTime)));
}

}  // namespace grainfall
