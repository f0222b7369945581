#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace grainfall {

/// The finger scrolling of the level map and the skins list: the content follows the finger,
/// keeps its speed when let go and slows down by 1000 units per second, and stops dead at its
/// limits. Only an upward drag marks the touch as a drag (a tap ending it is ignored).
class DragScroller {
 public:
  static constexpr float kDeceleration = 1000;
  /// Units scrolled by one line of the mouse wheel.
  static constexpr float kWheelStep = 160;

  void SetLimits(float min, float max) {
    minScroll = min;
    maxScroll = max;
  }
  /// Back to the top of the content at rest.
  void Reset() {
    currentSkinsSpeed = 0;
    currentSkinsPosition = {0, minScroll};
  }
  /// `pointer` in content units (screen pixels divided by the canvas scale).
  void OnPointerDown(engine::Vec2 pointer) {
    isPointerDown = true;
    isPointerMoved = false;
    previousPointerPosition = pointer;
  }
  void OnPointerUp() { isPointerDown = false; }

  /// One frame: follows the held pointer, moves, stops at the limits, slows down. `wheelLines` up
  /// (> 0) scrolls back toward the top. Returns the new position.
  float Step(float dt, engine::Vec2 pointer, float wheelLines) {
    if (isPointerDown && dt > 0) {
      const float dy = pointer.y - previousPointerPosition.y;
      currentSkinsSpeed = dy / dt;
      if (dy > 0) isPointerMoved = true;
      previousPointerPosition = pointer;
    }
    float y = currentSkinsPosition.y + currentSkinsSpeed * dt - wheelLines * kWheelStep;
    if (y > maxScroll) {
      y = maxScroll;
      currentSkinsSpeed = 0;
    } else if (y < minScroll) {
      y = minScroll;
      currentSkinsSpeed = 0;
    }
    const float step = kDeceleration * dt;
    currentSkinsSpeed = std::fabs(currentSkinsSpeed) < step ? 0 : engine::MoveTowards(currentSkinsSpeed, 0, step);
    currentSkinsPosition = {0, y};
    return y;
  }

  void ScrollTo(float y) { currentSkinsPosition = {0, engine::Clamp(y, minScroll, maxScroll)}; }

  bool IsPointerDown() const { return isPointerDown; }
  bool IsPointerMoved() const { return isPointerMoved; }
  float Position() const { return currentSkinsPosition.y; }
  float Speed() const { return currentSkinsSpeed; }
  float MinScroll() const { return minScroll; }
  float MaxScroll() const { return maxScroll; }

 private:
  bool isPointerDown = false;
  bool isPointerMoved = false;
  engine::Vec2 previousPointerPosition{};
  float currentSkinsSpeed = 0;
  engine::Vec2 currentSkinsPosition{};
  float minScroll = 0;
  float maxScroll = 0;
};

}  // namespace grainfall
