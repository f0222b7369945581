/*
 * Compares the screen's width over height with the design aspect and enlarges one axis of the
 * node's local scale by the mismatch.
 */
#include "screens/FillScaler.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"

namespace grainfall {

void FillScaler::Start() {
  if (engine::Screen::height <= 0) return;
  const float a = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  engine::Vec3 scale = GetNode().localScale();
  if (a > kDesignAspect) {
    scale.x *= a / kDesignAspect;
  } else if (a < kDesignAspect) {
    // At 1080 by 2400, a is 0.45, so y grows by 0.5625 / 0.45 = 1.25.
    scale.y /= a / kDesignAspect;
  }
  GetNode().SetLocalScale(scale);
}

}  // namespace grainfall
