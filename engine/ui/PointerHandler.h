#pragma once
#include "engine/core/Math.h"

namespace engine {

/// A pointer event as the UI hands it over; positions are screen pixels, y up from the bottom-left.
struct PointerEvent {
  Vec2 position;       ///< where the pointer is now
  Vec2 pressPosition;  ///< where it went down
};

/// Implemented by components that want pointer events. The UI event system sends them to the
/// first handler found from the topmost raycast-target graphic under the pointer up through its
/// parents. A click is a press and a release on the same handler. Exit comes when the held pointer
/// leaves the handler and when the pointer is lifted.
class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

 protected:
  ~PointerHandler() = default;
};

}  // namespace engine
